// Every confirmation, text or PIN prompt and file dialog of the app is asked through here, so
// tests can answer them (DialogScript) without a window.
#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

namespace orvanta::app {

struct Confirmation {
  QString title;
  QString text;
  QString acceptLabel = QStringLiteral("OK");
  QString rejectLabel = QStringLiteral("Cancel");
};

struct TextRequest {
  QString title;
  QString label;
  bool secret = false;  // a PIN or passphrase: shown as dots
  QString acceptLabel = QStringLiteral("OK");
  QString rejectLabel = QStringLiteral("Cancel");
};

struct FileRequest {
  QString caption;
  QString folder;
  QString filter;      // e.g. "Orvanta backup (*.obackup)"
  QString suggestion;  // file name offered by a save dialog
};

class Dialogs {
 public:
  // True when accepted.
  static QCoro::Task<bool> confirm(QWidget* parent, Confirmation request);
  // The text entered, or nothing when cancelled.
  static QCoro::Task<std::optional<QString>> askText(QWidget* parent, TextRequest request);
  // A chosen file, or nothing when cancelled.
  static QCoro::Task<std::optional<QString>> openFileName(QWidget* parent, FileRequest request);
  static QCoro::Task<std::optional<QString>> saveFileName(QWidget* parent, FileRequest request);
  // Shows `dialog` window-modal and gives its result when it finishes; Rejected when it is
  // deleted first. The dialog is deleted later once finished.
  static QCoro::Task<int> run(QDialog* dialog);
};

// Answers for the next prompts, taken in order by the prompt of the same kind; a prompt with
// no scripted answer shows its window.
class DialogScript {
 public:
  static void nextAnswer(bool accept);
  static void nextText(std::optional<QString> text);
  static void nextFileName(std::optional<QString> path);
  // Titles (captions for files) of the prompts the script answered, oldest first.
  static QStringList asked();
  // Forgets answers not taken and the prompts asked.
  static void reset();
};

}  // namespace orvanta::app
