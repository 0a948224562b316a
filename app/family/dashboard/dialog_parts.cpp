#include "app/family/dashboard/dialog_parts.h"

#include <QLabel>
#include <QPushButton>

#include "app/family/dashboard/family_theme.h"
#include "app/family/dashboard/text_styles.h"

namespace orvanta::app {

QLabel* newDialogTitle(const QString& text, QWidget* parent) {
  auto* title = new QLabel(text, parent);
  title->setObjectName(QStringLiteral("dialogTitle"));
  title->setWordWrap(true);
  onThemeChange(title, [title] {
    styleLabel(title, TextStyle::TitleLarge, QFont::Bold,
               FamilyTheme::instance().colors().onSurface);
  });
  return title;
}

QPushButton* addDialogButton(QDialogButtonBox* buttons, const QString& text,
                             QDialogButtonBox::ButtonRole role, const char* objectName) {
  auto* button = new QPushButton(text);
  button->setObjectName(QLatin1String(objectName));
  button->setAccessibleName(text);
  // Set before the button is first polished, so the style sheet's variant rule applies.
  if (role == QDialogButtonBox::RejectRole) button->setProperty("variant", QStringLiteral("text"));
  buttons->addButton(button, role);
  return button;
}

}  // namespace orvanta::app
