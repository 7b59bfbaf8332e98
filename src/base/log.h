// The program's log: Qt logging categories for each part, written with a time stamp to a small
// set of rotating files in the per-user data folder, so that whoever helps a user can see what
// happened (transfers, file commands, port findings, the messages shown). Only what the program
// did goes in: never the document's content nor that of the user's other files.
//
//   <per-user data folder>/ZELT/log/zelt.log      the newest lines
//   <per-user data folder>/ZELT/log/zelt.1.log    the file before it, and so on
//
// A file is moved on before a line would take it past kMaxBytes; the oldest beyond kFiles goes.
#pragma once

#include "base/prompter.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

namespace zelt {

Q_DECLARE_LOGGING_CATEGORY(lcLink)   // "zelt.link": transfers and probes
Q_DECLARE_LOGGING_CATEGORY(lcPort)   // "zelt.port": what the port doctor found
Q_DECLARE_LOGGING_CATEGORY(lcFiles)  // "zelt.files": file commands
Q_DECLARE_LOGGING_CATEGORY(lcUi)     // "zelt.ui": messages shown, menu commands

// <per-user data folder>/ZELT (QStandardPaths::GenericDataLocation): the backups, the log and
// the traces live below it.
QString UserDataFolder();
// UserDataFolder()/log.
QString LogFolder();

class RotatingLogFile {
  public:
    static constexpr qint64 kMaxBytes = 1024 * 1024;
    static constexpr int kFiles = 3;

    // folder is created when the first line is written.
    explicit RotatingLogFile(QString folder, qint64 maxBytes = kMaxBytes, int files = kFiles);

    // Appends line and a line end; first moves the files on when the line would not fit. A
    // line that cannot be written is dropped (the log never stops the program).
    void append(const QByteArray& line);

    QString folder() const { return folder_; }
    // "zelt.log", "zelt.1.log", ...
    static QString FileName(int n);
    // The paths of the log files there are, newest first.
    QStringList files() const;

  private:
    void rotate() const;

    QString folder_;
    qint64 maxBytes_;
    int files_;
};

// Sends every logged line to a RotatingLogFile in folder from now on, with its time stamp,
// level and category. Lines of the program's own categories go to the file only; Qt's own
// still reach the handler there was before as well.
void InstallLogFile(const QString& folder);
// Stops writing the log file (the handler before is back).
void RemoveLogFile();

// "OK", "Cancel", "Yes", "No", "Retry".
const char* AnswerName(MsgAnswer answer);

// Notes a message box in the log: its id, kind and answer; the text of warnings and errors.
void LogShownMessage(Msg id, const QString& text, MsgIcon icon, MsgAnswer answer);

}  // namespace zelt
