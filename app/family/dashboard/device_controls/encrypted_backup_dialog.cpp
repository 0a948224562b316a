#include "app/family/dashboard/device_controls/encrypted_backup_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/elided_label.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/text_styles.h"

namespace orvanta::app {

EncryptedBackupDialog::EncryptedBackupDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("encryptedBackupDialog");
  setWindowTitle("Encrypted Backup & Restore");
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(dialogHeading(windowTitle(), content));

  auto* segments = new QHBoxLayout;
  segments->setSpacing(0);
  auto* group = new QButtonGroup(this);
  const auto segment = [&](const char* name, const char* text, Glyph icon, Mode mode) {
    auto* button = new QPushButton(text, content);
    onThemeChange(button, [button, icon] {
      button->setIcon(glyphIcon(icon, FamilyTheme::instance().colors().primary));
    });
    button->setObjectName(name);
    button->setCheckable(true);
    group->addButton(button, mode);
    segments->addWidget(button);
    return button;
  };
  createSegment_ = segment("createSegment", "Create Backup", Glyph::Download, Create);
  restoreSegment_ = segment("restoreSegment", "Restore Backup", Glyph::Restore, Restore);
  createSegment_->setChecked(true);
  connect(group, &QButtonGroup::idClicked, this, [this](int id) { setMode(Mode(id)); });
  layout->addLayout(segments);

  explanation_ = newPlainLabel(content);
  explanation_->setObjectName("backupExplanation");
  explanation_->setWordWrap(true);
  layout->addWidget(explanation_);

  fileRow_ = new QWidget(content);
  auto* fileLayout = new QHBoxLayout(fileRow_);
  fileLayout->setContentsMargins(0, 0, 0, 0);
  selectFile_ = new QPushButton("Select Backup File", fileRow_);
  selectFile_->setProperty("variant", "outlined");
  selectFile_->setObjectName("selectBackupFileButton");
  onThemeChange(selectFile_, [this] {
    selectFile_->setIcon(glyphIcon(Glyph::Folder, FamilyTheme::instance().colors().primary));
  });
  connect(selectFile_, &QPushButton::clicked, this, &EncryptedBackupDialog::selectFileRequested);
  fileLayout->addWidget(selectFile_, 0, Qt::AlignLeft);
  layout->addWidget(fileRow_);

  passphrase_ = new QLineEdit(content);
  passphrase_->setObjectName("passphraseField");
  passphrase_->setPlaceholderText("Passphrase (min 6 chars)");
  passphrase_->setAccessibleName("Passphrase (min 6 chars)");
  passphrase_->setEchoMode(QLineEdit::Password);
  layout->addWidget(passphrase_);

  error_ = newPlainLabel(content);
  error_->setObjectName("backupError");
  error_->setWordWrap(true);
  onThemeChange(error_, [this] {
    styleLabel(error_, TextStyle::Small, QFont::Normal, FamilyTheme::instance().colors().error);
  });
  layout->addWidget(error_);

  QPushButton* close = actionButton("Close", "closeButton", "text", this);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  download_ = actionButton("Download Backup", "downloadBackupButton", "", this);
  download_->setDefault(true);
  connect(download_, &QPushButton::clicked, this, &EncryptedBackupDialog::downloadRequested);
  restore_ = actionButton("Restore", "restoreButton", "", this);
  onThemeChange(this, [this] {
    const QColor onPrimary = FamilyTheme::instance().colors().onPrimary;
    download_->setIcon(glyphIcon(Glyph::Download, onPrimary));
    restore_->setIcon(glyphIcon(Glyph::Restore, onPrimary));
  });
  connect(restore_, &QPushButton::clicked, this, &EncryptedBackupDialog::restoreRequested);
  layOutDialog(this, 520, content, {close, download_, restore_});

  showError(QString());
  setMode(Create);
}

void EncryptedBackupDialog::setMode(Mode mode) {
  mode_ = mode;
  (mode == Create ? createSegment_ : restoreSegment_)->setChecked(true);
  // The chosen segment is the filled one.
  for (QPushButton* segment : {createSegment_, restoreSegment_}) {
    segment->setProperty("variant", segment->isChecked() ? "tonal" : "outlined");
    segment->style()->unpolish(segment);
    segment->style()->polish(segment);
  }
  explanation_->setText(mode == Create
                            ? "Enter a passphrase to encrypt and download a .obackup file. Raw "
                              "auth tokens are excluded."
                            : "Select your .obackup file and enter the passphrase used when "
                              "creating it.");
  fileRow_->setVisible(mode == Restore);
  download_->setVisible(mode == Create);
  restore_->setVisible(mode == Restore);
  showError(QString());
}

QString EncryptedBackupDialog::passphrase() const {
  return passphrase_->text();
}

void EncryptedBackupDialog::showFileName(const QString& name) {
  auto* row = static_cast<QHBoxLayout*>(fileRow_->layout());
  delete fileName_;
  fileName_ = new ElidedLabel(name, fileRow_);
  fileName_->setObjectName("backupFileName");
  fileName_->setToolTip(plainToolTip(name));
  row->insertWidget(1, fileName_, 1);
}

void EncryptedBackupDialog::showError(const QString& error) {
  error_->setText(error);
  error_->setVisible(!error.isEmpty());
  fitDialogContent(this);
}

void EncryptedBackupDialog::setBusy(bool busy) {
  for (QPushButton* button : {download_, restore_, selectFile_}) button->setEnabled(!busy);
}

}  // namespace orvanta::app
