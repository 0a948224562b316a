/*
 * Asks the user through Qt dialogs and returns the answers as coroutine results. Each prompt first
 * looks in the queue of scripted answers for its kind and, if one is waiting, returns it without
 * making a window. Otherwise it builds a dialog, awaits Dialogs::run and reads the result through
 * a QPointer, because the dialog may be deleted during the wait. The queues and the list of
 * answered prompts are one state shared by the process, which lasts until DialogScript::reset.
 */
#include "app/family/dashboard/kit/dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <deque>

#include "app/support/completion.h"

namespace orvanta::app {
namespace {

struct Script {
  std::deque<bool> answers;
  std::deque<std::optional<QString>> texts;
  std::deque<std::optional<QString>> fileNames;
  QStringList asked;
};

Script& script() {
  static Script instance;
  return instance;
}

template <typename T>
std::optional<T> takeScripted(std::deque<T>& queue, const QString& title) {
  // An empty queue means "show the window". For texts and file names T is itself optional, so a
  // scripted cancel comes back as a filled outer optional around an empty inner one.
  if (queue.empty()) return std::nullopt;
  T answer = std::move(queue.front());
  queue.pop_front();
  script().asked.append(title);
  return answer;
}

// `request` is taken by value because the coroutine still uses it after its caller's arguments may
// be gone.
QCoro::Task<std::optional<QString>> askFileName(QWidget* parent, FileRequest request, bool save) {
  if (auto scripted = takeScripted(script().fileNames, request.caption)) co_return *scripted;
  auto* dialog = new QFileDialog(parent, request.caption, request.folder, request.filter);
  dialog->setObjectName(save ? QStringLiteral("saveFileDialog") : QStringLiteral("openFileDialog"));
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // AnyFile lets the user name a file that does not exist yet, which saving needs.
  dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.suggestion.isEmpty()) dialog->selectFile(request.suggestion);
  QPointer<QFileDialog> guard(dialog);
  const int result = co_await Dialogs::run(dialog);
  if (result != QDialog::Accepted || !guard || guard->selectedFiles().isEmpty())
    co_return std::nullopt;
  co_return guard->selectedFiles().first();
}

}  // namespace

QCoro::Task<int> Dialogs::run(QDialog* dialog) {
  QPointer<QDialog> guard(dialog);
  // Finishing and being deleted both end the wait; the first of them gives the result.
  const Completion<int> ended;
  QObject::connect(dialog, &QDialog::finished, dialog, [ended](int code) { ended.complete(code); });
  QObject::connect(dialog, &QObject::destroyed, dialog,
                   [ended] { ended.complete(QDialog::Rejected); });
  dialog->setWindowModality(Qt::WindowModal);
  // open() returns at once, so both signals have to be connected before it.
  dialog->open();
  const int result = co_await ended;
  // Deleted later, not here, so that the awaiting caller can still read the chosen file, text or
  // button from the dialog when it resumes.
  if (guard) guard->deleteLater();
  co_return result;
}

QCoro::Task<bool> Dialogs::confirm(QWidget* parent, Confirmation request) {
  if (auto scripted = takeScripted(script().answers, request.title)) co_return *scripted;
  auto* box = new QMessageBox(QMessageBox::NoIcon, request.title, request.text,
                              QMessageBox::NoButton, parent);
  box->setObjectName(QStringLiteral("confirmDialog"));
  QPushButton* reject = box->addButton(request.rejectLabel, QMessageBox::RejectRole);
  reject->setObjectName(QStringLiteral("confirmReject"));
  reject->setProperty("variant", QStringLiteral("text"));
  QPushButton* accept = box->addButton(request.acceptLabel, QMessageBox::AcceptRole);
  accept->setObjectName(QStringLiteral("confirmAccept"));
  box->setDefaultButton(accept);
  QPointer<QPushButton> accepted(accept);
  QPointer<QMessageBox> guard(box);
  co_await run(box);
  // Compares the clicked button, since the result code of a message box with custom buttons is not
  // a plain accept or reject. Closing the box gives false.
  co_return guard&& accepted && guard->clickedButton() == accepted.data();
}

QCoro::Task<std::optional<QString>> Dialogs::askText(QWidget* parent, TextRequest request) {
  if (auto scripted = takeScripted(script().texts, request.title)) co_return *scripted;
  auto* dialog = new QInputDialog(parent);
  dialog->setObjectName(QStringLiteral("textDialog"));
  dialog->setWindowTitle(request.title);
  dialog->setLabelText(request.label);
  dialog->setOkButtonText(request.acceptLabel);
  dialog->setCancelButtonText(request.rejectLabel);
  dialog->setTextEchoMode(request.secret ? QLineEdit::Password : QLineEdit::Normal);
  QPointer<QInputDialog> guard(dialog);
  const int result = co_await run(dialog);
  // Confirming an empty field gives an empty string, which differs from the empty optional of a
  // cancel.
  if (result != QDialog::Accepted || !guard) co_return std::nullopt;
  co_return guard->textValue();
}

QCoro::Task<std::optional<QString>> Dialogs::openFileName(QWidget* parent, FileRequest request) {
  // Not a coroutine itself: the request moves into askFileName's own parameter, and the task is
  // passed on.
  return askFileName(parent, std::move(request), false);
}

QCoro::Task<std::optional<QString>> Dialogs::saveFileName(QWidget* parent, FileRequest request) {
  return askFileName(parent, std::move(request), true);
}

void DialogScript::nextAnswer(bool accept) {
  script().answers.push_back(accept);
}
void DialogScript::nextText(std::optional<QString> text) {
  script().texts.push_back(std::move(text));
}
void DialogScript::nextFileName(std::optional<QString> path) {
  script().fileNames.push_back(std::move(path));
}
QStringList DialogScript::asked() {
  return script().asked;
}
void DialogScript::reset() {
  script() = Script();
}

}  // namespace orvanta::app
