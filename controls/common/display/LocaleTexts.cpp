#include "controls/common/display/LocaleTexts.h"

#include <algorithm>

#include <QLocale>
#include <QString>

namespace qv::display {

namespace {

// Walks a Qt date or time format: each run of one letter, and the literal text between them
// (quotes removed, "''" a quote).
template <typename Run, typename Literal>
void WalkFormat(const QString& format, Run run, Literal literal) {
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i];
    if (c == u'\'') {
      qsizetype end = i + 1;
      QString text;
      while (end < format.size()) {
        if (format[end] == u'\'') {
          if (end + 1 < format.size() && format[end + 1] == u'\'') {
            text += u'\'';
            end += 2;
            continue;
          }
          break;
        }
        text += format[end++];
      }
      literal(text.isEmpty() && end == i + 1 ? QStringLiteral("'") : text);
      i = end + 1;
    } else if (c.isLetter()) {
      qsizetype end = i;
      while (end < format.size() && format[end] == c) ++end;
      run(c, static_cast<int>(end - i));
      i = end;
    } else {
      literal(QString(c));
      ++i;
    }
  }
}

// A Qt date format as the controls' date pattern: day and month as numbers, the full year.
std::string DatePattern(const QString& format) {
  QString pattern;
  WalkFormat(
      format,
      [&](QChar letter, int length) {
        if (letter == u'd' || letter == u'M') pattern += QString(std::min(length, 2), letter);
        else if (letter == u'y') pattern += QStringLiteral("yyyy");
      },
      [&](const QString& text) { pattern += text; });
  return pattern.trimmed().toStdString();
}

// A Qt time format as the controls' time format: "t" for the AM or PM text, "H" for hours when
// there is none; no time zone, no milliseconds.
std::string TimePattern(const QString& format) {
  bool designator = false;
  WalkFormat(
      format, [&](QChar letter, int) { designator = designator || letter == u'a' || letter == u'A'; },
      [](const QString&) {});
  QString pattern;
  WalkFormat(
      format,
      [&](QChar letter, int length) {
        if (letter == u'h' || letter == u'H') pattern += QString(length, designator ? letter : QChar(u'H'));
        else if (letter == u'm' || letter == u's') pattern += QString(length, letter);
        else if (letter == u'a' || letter == u'A' || letter == u'P' || letter == u'p') {
          if (!pattern.endsWith(u't')) pattern += QStringLiteral("tt");
        }
      },
      [&](const QString& text) { pattern += text; });
  return pattern.simplified().toStdString();
}

// The first character of a pattern that belongs to no field (a blank is none).
std::string SeparatorOf(const std::string& pattern) {
  const QString text = QString::fromStdString(pattern);
  for (const QChar c : text)
    if (!c.isLetter() && !c.isSpace()) return QString(c).toStdString();
  return {};
}

void Take(std::string& field, const std::string& text) {
  if (!text.empty()) field = text;
}

}  // namespace

LocaleTexts LocaleTextsOf(const QLocale& locale) {
  LocaleTexts texts;
  if (locale.language() == QLocale::C) return texts;
  Take(texts.decimalSeparator, locale.decimalPoint().toStdString());
  Take(texts.thousandsSeparator, locale.groupSeparator().toStdString());
  Take(texts.shortDate, DatePattern(locale.dateFormat(QLocale::ShortFormat)));
  Take(texts.timeFormat, TimePattern(locale.timeFormat(QLocale::LongFormat)));
  Take(texts.dateSeparator, SeparatorOf(texts.shortDate));
  Take(texts.timeSeparator, SeparatorOf(texts.timeFormat));
  Take(texts.am, locale.amText().toStdString());
  Take(texts.pm, locale.pmText().toStdString());
  return texts;
}

LocaleTexts& DisplayLocale() {
  static LocaleTexts texts = LocaleTextsOf(QLocale::system());
  return texts;
}

}  // namespace qv::display
