// A folder that takes no new file, for one scope: mode 0555, and for root,
// whom the mode does not bind, CAP_DAC_OVERRIDE left out of the thread's
// effective capabilities meanwhile (it stays permitted and comes back at the
// end), so the tests behave alike for a user and in a CI job run as root.
// Reading is untouched. Declare it after the TempDir it protects.
#pragma once

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace testhilfe {

class Schreibgeschuetzt {
public:
    explicit Schreibgeschuetzt(std::string verzeichnis) : dir_(std::move(verzeichnis)) {
        struct stat st;
        if (::stat(dir_.c_str(), &st) == 0) modus_ = st.st_mode & 07777;
        ::chmod(dir_.c_str(), 0555);
        if (::geteuid() != 0) return;
        kopf_.version = _LINUX_CAPABILITY_VERSION_3;
        kopf_.pid = 0;
        if (::syscall(SYS_capget, &kopf_, alt_) != 0) return;
        __user_cap_data_struct neu[2] = {alt_[0], alt_[1]};
        neu[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        gesenkt_ = ::syscall(SYS_capset, &kopf_, neu) == 0;
    }
    ~Schreibgeschuetzt() {
        if (gesenkt_) ::syscall(SYS_capset, &kopf_, alt_);
        ::chmod(dir_.c_str(), modus_);
    }
    Schreibgeschuetzt(const Schreibgeschuetzt&) = delete;
    Schreibgeschuetzt& operator=(const Schreibgeschuetzt&) = delete;

    // Whether a new file is refused there now; a test skips when not.
    bool Wirksam() const {
        std::string probe = dir_ + "/probe-XXXXXX";
        const int fd = ::mkstemp(probe.data());
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

private:
    std::string dir_;
    mode_t modus_ = 0755;
    __user_cap_header_struct kopf_{};
    __user_cap_data_struct alt_[2]{};
    bool gesenkt_ = false;
};

}  // namespace testhilfe
