#include "app/family/dashboard/encrypted_backup_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/family/dashboard/elided_label.h"
#include "app/family/dashboard/family_icons.h"
#include "app/family/dashboard/family_theme.h"
#include "app/family/dashboard/text_styles.h"

namespace orvanta::app {

EncryptedBackupDialog::EncryptedBackupDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("encryptedBackupDialog");
  setWindowTitle("Encrypted Backup & Restore");
  setMinimumWidth(460);
  auto* layout = new QVBoxLayout(this);

  auto* segments = new QHBoxLayout;
  segments->setSpacing(0);
  auto* group = new QButtonGroup(this);
  const auto segment = [&](const char* name, const char* text, Glyph icon, Mode mode) {
    auto* button = new QPushButton(text, this);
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
  restoreSegment_ = segment("restoreSegment", "Restore Backup", Glyph::TimeLapse, Restore);
  createSegment_->setChecked(true);
  connect(group, &QButtonGroup::idClicked, this, [this](int id) { setMode(Mode(id)); });
  layout->addLayout(segments);

  explanation_ = new QLabel(this);
  explanation_->setObjectName("backupExplanation");
  explanation_->setWordWrap(true);
  layout->addWidget(explanation_);

  fileRow_ = new QWidget(this);
  auto* fileLayout = new QHBoxLayout(fileRow_);
  fileLayout->setContentsMargins(0, 0, 0, 0);
  selectFile_ = new QPushButton("Select Backup File", fileRow_);
  selectFile_->setProperty("variant", "outlined");
  selectFile_->setObjectName("selectBackupFileButton");
  connect(selectFile_, &QPushButton::clicked, this, &EncryptedBackupDialog::selectFileRequested);
  fileLayout->addWidget(selectFile_, 0, Qt::AlignLeft);
  layout->addWidget(fileRow_);

  passphrase_ = new QLineEdit(this);
  passphrase_->setObjectName("passphraseField");
  passphrase_->setPlaceholderText("Passphrase (min 6 chars)");
  passphrase_->setAccessibleName("Passphrase (min 6 chars)");
  passphrase_->setEchoMode(QLineEdit::Password);
  layout->addWidget(passphrase_);

  error_ = new QLabel(this);
  error_->setObjectName("backupError");
  error_->setWordWrap(true);
  onThemeChange(error_, [this] {
    styleLabel(error_, TextStyle::Small, QFont::Normal, FamilyTheme::instance().colors().error);
  });
  layout->addWidget(error_);

  auto* actions = new QHBoxLayout;
  actions->addStretch();
  auto* close = new QPushButton("Close", this);
  close->setProperty("variant", "text");
  close->setObjectName("closeButton");
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  actions->addWidget(close);
  download_ = new QPushButton("Download Backup", this);
  download_->setObjectName("downloadBackupButton");
  download_->setDefault(true);
  connect(download_, &QPushButton::clicked, this, &EncryptedBackupDialog::downloadRequested);
  actions->addWidget(download_);
  restore_ = new QPushButton("Restore", this);
  onThemeChange(this, [this] {
    const QColor onPrimary = FamilyTheme::instance().colors().onPrimary;
    download_->setIcon(glyphIcon(Glyph::Download, onPrimary));
    restore_->setIcon(glyphIcon(Glyph::TimeLapse, onPrimary));
  });
  restore_->setObjectName("restoreButton");
  connect(restore_, &QPushButton::clicked, this, &EncryptedBackupDialog::restoreRequested);
  actions->addWidget(restore_);
  layout->addLayout(actions);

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
  fileName_->setToolTip(name);
  row->insertWidget(1, fileName_, 1);
}

void EncryptedBackupDialog::showError(const QString& error) {
  error_->setText(error);
  error_->setVisible(!error.isEmpty());
}

void EncryptedBackupDialog::setBusy(bool busy) {
  for (QPushButton* button : {download_, restore_, selectFile_}) button->setEnabled(!busy);
}

}  // namespace orvanta::app
