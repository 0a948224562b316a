#include "app/family/dashboard/dialog_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/family/dashboard/family_theme.h"

namespace orvanta::app {

QLabel* newThemedLabel(const char* objectName, const QString& text, TextStyle style, int weight,
                       QColor FamilyColors::*color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(objectName));
  label->setWordWrap(true);
  onThemeChange(label, [label, style, weight, color] {
    styleLabel(label, style, weight, FamilyTheme::instance().colors().*color);
  });
  return label;
}

QLabel* newDialogTitle(const QString& text, QWidget* parent) {
  return newThemedLabel("dialogTitle", text, TextStyle::TitleLarge, QFont::Bold,
                        &FamilyColors::onSurface, parent);
}

QLabel* newErrorLine(const char* objectName, QWidget* parent) {
  QLabel* line = newThemedLabel(objectName, QString(), TextStyle::Small, QFont::Normal,
                                &FamilyColors::error, parent);
  line->hide();
  return line;
}

void showErrorLine(QLabel* line, const QString& text) {
  line->setText(text);
  line->setVisible(!text.isEmpty());
}

QLineEdit* addLabelledField(QVBoxLayout* column, QLineEdit* field, const QString& caption) {
  QLabel* label = newThemedLabel("fieldCaption", caption, TextStyle::Small, QFont::Medium,
                                 &FamilyColors::onSurfaceVariant, field->parentWidget());
  label->setBuddy(field);
  if (field->accessibleName().isEmpty()) field->setAccessibleName(caption);
  column->addWidget(label);
  column->addWidget(field);
  return field;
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
