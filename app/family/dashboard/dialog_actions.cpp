#include "app/family/dashboard/dialog_actions.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace orvanta::app {

QPushButton* addDialogActions(QDialog* dialog, QBoxLayout* column, const QString& acceptText,
                              const char* acceptName) {
  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  cancel->setProperty("variant", QStringLiteral("text"));
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(cancel);
  auto* accept = new QPushButton(acceptText, dialog);
  accept->setObjectName(QString::fromLatin1(acceptName));
  accept->setDefault(true);
  actions->addWidget(accept);
  column->addLayout(actions);
  dialog->setMinimumWidth(380);
  return accept;
}

}  // namespace orvanta::app
