#include "app/family/dashboard/kit/daily_quota_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/text_styles.h"

namespace orvanta::app {
namespace {

constexpr int kBarSteps = 10000;

QPushButton* compactButton(const QString& text, Glyph glyph, const char* variant, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setProperty("variant", QString::fromLatin1(variant));
  button->setProperty("compact", true);
  button->setAccessibleName(text);
  onThemeChange(button, [button, glyph, variant] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    button->setIcon(glyphIcon(
        glyph, QString::fromLatin1(variant) == "tonal" ? c.onSecondaryContainer : c.primary));
  });
  return button;
}

}  // namespace

std::int64_t DailyQuotaBanner::effectiveLimit(std::int64_t dailyLimitMinutes) {
  return dailyLimitMinutes < 1 ? 1440 : dailyLimitMinutes;
}

bool DailyQuotaBanner::reached(std::int64_t usedMinutes, std::int64_t dailyLimitMinutes) {
  return usedMinutes >= effectiveLimit(dailyLimitMinutes);
}

QString DailyQuotaBanner::fmt(std::int64_t minutes) {
  return QStringLiteral("%1h %2m").arg(minutes / 60).arg(minutes % 60);
}

QString DailyQuotaBanner::usageText(std::int64_t usedMinutes, std::int64_t dailyLimitMinutes,
                                    bool defaultLimit) {
  QString text = QStringLiteral("Used: ") + fmt(usedMinutes) + QStringLiteral(" / Allowed: ") +
                 fmt(effectiveLimit(dailyLimitMinutes));
  if (defaultLimit) text += QStringLiteral(" (24h default)");
  return text;
}

DailyQuotaBanner::DailyQuotaBanner(std::int64_t usedMinutes, std::int64_t dailyLimitMinutes,
                                   bool defaultLimit, std::function<void()> onEdit,
                                   std::function<void()> onAdd15, QWidget* parent)
    : OutlinedBox(parent, 16), reached_(reached(usedMinutes, dailyLimitMinutes)) {
  setObjectName(QStringLiteral("dailyQuotaBanner"));
  const std::int64_t limit = effectiveLimit(dailyLimitMinutes);
  const double progress =
      std::clamp(static_cast<double>(usedMinutes) / static_cast<double>(limit), 0.0, 1.0);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 14);
  column->setSpacing(10);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  icon_ = newPlainLabel(this);
  icon_->setObjectName(QStringLiteral("quotaIcon"));
  row->addWidget(icon_);
  title_ = newPlainLabel(QStringLiteral("Daily Screen Time"), this);
  title_->setObjectName(QStringLiteral("quotaTitle"));
  row->addWidget(title_);
  row->addStretch(1);
  usage_ = newPlainLabel(usageText(usedMinutes, dailyLimitMinutes, defaultLimit), this);
  usage_->setObjectName(QStringLiteral("quotaUsage"));
  row->addWidget(usage_);
  if (onAdd15) {
    QPushButton* add = compactButton(QStringLiteral("+15 min"), Glyph::MoreTime, "tonal", this);
    add->setObjectName(QStringLiteral("quotaAdd15"));
    connect(add, &QPushButton::clicked, this, [onAdd15] { onAdd15(); });
    row->addWidget(add);
  }
  QPushButton* edit =
      compactButton(defaultLimit ? QStringLiteral("Set Limit") : QStringLiteral("Update Limit"),
                    Glyph::Timer, "outlined", this);
  edit->setObjectName(QStringLiteral("quotaEdit"));
  connect(edit, &QPushButton::clicked, this, [onEdit] {
    if (onEdit) onEdit();
  });
  row->addWidget(edit);
  column->addLayout(row);

  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("quotaProgress"));
  bar_->setRange(0, kBarSteps);
  bar_->setValue(static_cast<int>(progress * kBarSteps));
  bar_->setTextVisible(false);
  bar_->setFixedHeight(7);
  column->addWidget(bar_);
  onThemeChange(this, [this] { restyle(); });
}

void DailyQuotaBanner::restyle() {
  const FamilyColors& c = FamilyTheme::instance().colors();
  const QColor accent = reached_ ? c.error : c.primary;
  icon_->setPixmap(glyphPixmap(reached_ ? Glyph::Warning : Glyph::TimeLapse, accent, 22));
  styleLabel(title_, TextStyle::Body, QFont::Bold, c.onSurface);
  styleLabel(usage_, TextStyle::Body, QFont::Normal, reached_ ? c.error : c.onSurfaceVariant);
  QColor track = accent;
  track.setAlphaF(0.18f);
  bar_->setStyleSheet(
      QStringLiteral("QProgressBar { border: none; border-radius: 3px; background: %1; }"
                     "QProgressBar::chunk { border-radius: 3px; background: %2; }")
          .arg(styleColor(track), styleColor(accent)));
  if (reached_) {
    QColor tint = c.error;
    tint.setAlphaF(0.08f);
    setColors(tint, c.error);
  } else {
    setColors(c.surface, c.outlineVariant);
  }
}

}  // namespace orvanta::app
