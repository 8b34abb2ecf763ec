// Lets the user pick a folder with Qt's own directory chooser, the same on
// every platform. The callers copy a path into Folder, call Execute, and on
// true copy Folder back.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace px {

class TFolderDialog : public QObject {
    Q_OBJECT
public:
    explicit TFolderDialog(QWidget* owner = nullptr);

    // The folder selected when the dialog opens, and the chosen one after
    // Execute returned true (without a trailing "/").
    QString Folder() const { return folder_; }
    void SetFolder(const QString& f) { folder_ = f; }
    // The window caption; empty leaves the dialog's own.
    QString Title() const { return title_; }
    void SetTitle(const QString& t) { title_ = t; }
    // The caption of the field with the chosen folder.
    QString LabelCaption() const { return labelCaption_; }
    void SetLabelCaption(const QString& c) { labelCaption_ = c; }
    // A status line with the selected folder, shortened to 50 characters.
    bool ShowPath() const { return showPath_; }
    void SetShowPath(bool on) { showPath_ = on; }
    static QString Version() { return QStringLiteral("1.0"); }

    // Modal. True when a folder was chosen; false on cancel or an empty
    // choice, and Folder is then unchanged.
    bool Execute();

private:
    QWidget* owner_;
    QString folder_;
    QString title_;
    QString labelCaption_ = QStringLiteral("Ausgewählter Ordner:");
    bool showPath_ = true;
};

// The shortened form of a path as the status line shows it.
QString KurzerOrdnerPfad(const QString& path, int n = 50);

}  // namespace px
