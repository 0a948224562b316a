/*
 * Supplies the labels, buttons and layout that dialogs are put together from. A caller fills a
 * content widget, usually through newDialogColumn, and hands it to layOutDialog, which puts it in
 * a scroll area above the action buttons. The height is estimated there, measured again when the
 * dialog is shown, and measured once more whenever a caller runs fitDialogContent. Themed parts
 * take their colours in onThemeChange callbacks.
 */
#include "app/family/dashboard/kit/dialog_parts.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"

namespace orvanta::app {
namespace {

constexpr int kMargin = 24;

// The height of the content in a dialog `dialogWidth` wide, measured as if a scroll bar took its
// share of the width and at least what the content asks for, so that none shows.
int contentHeight(QWidget* content, int dialogWidth) {
  // Content whose height does not depend on its width is settled by its size hint. Wrapped text
  // needs the real width: a 400 px dialog with a 16 px scroll bar leaves 400 - 48 - 16 = 336 px to
  // measure at.
  const int hinted = content->sizeHint().height();
  if (!content->hasHeightForWidth()) return hinted;
  const int width =
      dialogWidth - 2 * kMargin - content->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return std::max(hinted, content->heightForWidth(width));
}

// Fits the scroll area once the dialog is shown, when the style sheet has given every part its
// real size.
class FitOnShow : public QObject {
 public:
  // The dialog becomes the parent and deletes the filter, so nobody has to keep the pointer.
  FitOnShow(QWidget* dialog, int maxHeight) : QObject(dialog), maxHeight_(maxHeight) {
    dialog->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The cast holds because the filter is installed on nothing but the dialog widget. Returning
    // false lets the show event go on to the dialog.
    if (event->type() == QEvent::Show) fitDialogContent(static_cast<QWidget*>(watched), maxHeight_);
    return false;
  }

 private:
  int maxHeight_;
};

}  // namespace

QLabel* dialogHeading(const QString& text, QWidget* parent) {
  return newThemedLabel("dialogTitle", text, TextStyle::TitleLarge, QFont::Normal,
                        &FamilyColors::onSurface, parent);
}

QVBoxLayout* newDialogColumn(QWidget* content, const QString& title, int spacing) {
  auto* column = new QVBoxLayout(content);
  // No margins here, since layOutDialog puts its own around the scroll area.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  column->addWidget(dialogHeading(title, content));
  return column;
}

QLabel* mutedText(const QString& text, QWidget* parent, TextStyle style) {
  return newThemedLabel("", text, style, QFont::Normal, &FamilyColors::onSurfaceVariant, parent);
}

QLabel* bodyText(const QString& text, QWidget* parent) {
  return newThemedLabel("", text, TextStyle::Body, QFont::Normal, &FamilyColors::onSurface, parent);
}

QCheckBox* themedCheckBox(const QString& text, const QString& objectName, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(objectName);
  onThemeChange(box, [box] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    // The style draws the box's frame from the window colour and fills it with the base colour.
    QPalette palette = QApplication::palette(box);
    // The palette starts from the application's on every run, so going back to the light scheme
    // drops the two dark colours.
    if (c.dark) {
      palette.setColor(QPalette::Window, c.onSurfaceVariant);
      palette.setColor(QPalette::Base, c.surfaceContainerHigh);
    }
    box->setPalette(palette);
  });
  return box;
}

QPushButton* actionButton(const QString& text, const char* objectName, const char* variant,
                          QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(objectName));
  // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
  // it from another field.
  button->setAutoDefault(false);
  // With an empty variant the property stays unset, so style rules that select on it do not match.
  if (*variant != '\0') button->setProperty("variant", QLatin1String(variant));
  return button;
}

void layOutDialog(QWidget* dialog, int width, QWidget* content,
                  std::initializer_list<QPushButton*> actions, int maxHeight) {
  dialog->setFixedWidth(width);
  auto* scroll = new QScrollArea(dialog);
  scroll->setObjectName(QStringLiteral("dialogScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(content);
  // A first estimate, made before the style sheet has sized the parts. Content of 300 px gets 300;
  // content of 700 px is held at `maxHeight`, 560 by default, and scrolls.
  scroll->setMinimumHeight(std::min(contentHeight(content, width), maxHeight));

  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  // The stretch takes the spare width and pushes the actions to the right, in the order of the
  // list.
  row->addStretch();
  for (QPushButton* action : actions) row->addWidget(action);

  auto* outer = new QVBoxLayout(dialog);
  outer->setContentsMargins(kMargin, kMargin, kMargin, 20);
  outer->setSpacing(16);
  outer->addWidget(scroll, 1);
  outer->addLayout(row);
  new FitOnShow(dialog, maxHeight);
}

void fitDialogContent(QWidget* dialog, int maxHeight) {
  // The scroll area is found by the object name given in layOutDialog; the two strings must match.
  // A dialog without one is left as it is.
  auto* scroll = dialog->findChild<QScrollArea*>(QStringLiteral("dialogScroll"));
  if (!scroll || !scroll->widget()) return;
  const int height = contentHeight(scroll->widget(), dialog->width());
  scroll->setMinimumHeight(std::min(height, maxHeight));
  // Has to follow the new minimum height, from which the dialog's size is worked out.
  dialog->adjustSize();
}

// `color` is a pointer to a member, not a colour: the callback applies it to the colours current
// at that moment, so the label follows a change of theme.
QLabel* newThemedLabel(const char* objectName, const QString& text, TextStyle style, int weight,
                       QColor FamilyColors::*color, QWidget* parent) {
  auto* label = newPlainLabel(text, parent);
  label->setObjectName(QLatin1String(objectName));
  label->setWordWrap(true);
  onThemeChange(label, [label, style, weight, color] {
    styleLabel(label, style, weight, FamilyTheme::instance().colors().*color);
  });
  return label;
}

QLabel* newErrorLine(const char* objectName, QWidget* parent) {
  QLabel* line = newThemedLabel(objectName, QString(), TextStyle::Small, QFont::Normal,
                                &FamilyColors::error, parent);
  line->hide();
  return line;
}

void showErrorLine(QLabel* line, const QString& text) {
  line->setText(text);
  // An empty text both clears the line and hides it again.
  line->setVisible(!text.isEmpty());
}

QLineEdit* addLabelledField(QVBoxLayout* column, QLineEdit* field, const QString& caption) {
  QLabel* label = newThemedLabel("fieldCaption", caption, TextStyle::Small, QFont::Medium,
                                 &FamilyColors::onSurfaceVariant, field->parentWidget());
  label->setBuddy(field);
  // A name the caller has already set wins over the caption.
  if (field->accessibleName().isEmpty()) field->setAccessibleName(caption);
  column->addWidget(label);
  column->addWidget(field);
  return field;
}

QPushButton* addDialogButton(QDialogButtonBox* buttons, const QString& text,
                             QDialogButtonBox::ButtonRole role, const char* objectName) {
  // Created without a parent; the button box takes it over in addButton.
  auto* button = new QPushButton(text);
  button->setObjectName(QLatin1String(objectName));
  button->setAccessibleName(text);
  // Set before the button is first polished, so the style sheet's variant rule applies.
  if (role == QDialogButtonBox::RejectRole) button->setProperty("variant", QStringLiteral("text"));
  buttons->addButton(button, role);
  return button;
}

}  // namespace orvanta::app
