// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/translation.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>
#include <cstdlib>
#include <sstream>

namespace ui {
namespace {

// The form's texts live in plain C++ (form/, engine/, settings/), where there is no tr(). They are
// listed here once, so that lupdate finds them; a test checks that every text the form shows has
// a translation in every catalogue.
const char* const kContext = "Ombrelin";
[[maybe_unused]] const char* const kFormTexts[] = {
    // Captions of the switches, radio buttons, the rain button and the labels.
    QT_TRANSLATE_NOOP("Ombrelin", "Ручей"),
    QT_TRANSLATE_NOOP("Ombrelin", "Птицы вдали"),
    QT_TRANSLATE_NOOP("Ombrelin", "Певчие птицы"),
    QT_TRANSLATE_NOOP("Ombrelin", "Насекомые"),
    QT_TRANSLATE_NOOP("Ombrelin", "+птицы"),
    QT_TRANSLATE_NOOP("Ombrelin", "Дождь"),
    QT_TRANSLATE_NOOP("Ombrelin", "с грозой"),
    QT_TRANSLATE_NOOP("Ombrelin", "Включить звук"),
    QT_TRANSLATE_NOOP("Ombrelin", "ручей 1"),
    QT_TRANSLATE_NOOP("Ombrelin", "ручей 2"),
    QT_TRANSLATE_NOOP("Ombrelin", "птицы 1"),
    QT_TRANSLATE_NOOP("Ombrelin", "птицы 2"),
    QT_TRANSLATE_NOOP("Ombrelin", "соло"),
    QT_TRANSLATE_NOOP("Ombrelin", "дуэтом"),
    QT_TRANSLATE_NOOP("Ombrelin", "12 мин"),
    QT_TRANSLATE_NOOP("Ombrelin", "установить"),
    QT_TRANSLATE_NOOP("Ombrelin", "Дождя!"),
    QT_TRANSLATE_NOOP("Ombrelin", "Хватит дождя!"),
    QT_TRANSLATE_NOOP("Ombrelin", "Громкость"),
    QT_TRANSLATE_NOOP("Ombrelin", "Поет"),
    QT_TRANSLATE_NOOP("Ombrelin", "и"),
    QT_TRANSLATE_NOOP("Ombrelin", "Общий регулятор звука"),
    // List items and the lists' tooltips.
    QT_TRANSLATE_NOOP("Ombrelin", "2-7 секунд"),
    QT_TRANSLATE_NOOP("Ombrelin", "10-20 секунд"),
    QT_TRANSLATE_NOOP("Ombrelin", "20-70 секунд"),
    QT_TRANSLATE_NOOP("Ombrelin", "70-140 секунд"),
    QT_TRANSLATE_NOOP("Ombrelin", "200-300 секунд"),
    QT_TRANSLATE_NOOP("Ombrelin", "раз в 30 минут"),
    QT_TRANSLATE_NOOP("Ombrelin", "раз в 60 минут"),
    QT_TRANSLATE_NOOP("Ombrelin", "раз в 90 минут"),
    QT_TRANSLATE_NOOP("Ombrelin", "раз в 120 минут"),
    QT_TRANSLATE_NOOP("Ombrelin", "5-10 минут"),
    QT_TRANSLATE_NOOP("Ombrelin", "10-15 минут"),
    QT_TRANSLATE_NOOP("Ombrelin", "15-30 минут"),
    QT_TRANSLATE_NOOP("Ombrelin", "30-60 минут"),
    QT_TRANSLATE_NOOP("Ombrelin", "навсегда"),
    QT_TRANSLATE_NOOP("Ombrelin", "Частота появления звуков"),
    QT_TRANSLATE_NOOP("Ombrelin", "Как часто дождь будет идти"),
    QT_TRANSLATE_NOOP("Ombrelin", "Продолжительность дождя"),
    // The songbirds, by their common names; the lists number them ("12-Соловей").
    QT_TRANSLATE_NOOP("Ombrelin", "Варакушка"),
    QT_TRANSLATE_NOOP("Ombrelin", "Дрозд певчий"),
    QT_TRANSLATE_NOOP("Ombrelin", "Дрозд черный"),
    QT_TRANSLATE_NOOP("Ombrelin", "Жаворонок"),
    QT_TRANSLATE_NOOP("Ombrelin", "Зарянка"),
    QT_TRANSLATE_NOOP("Ombrelin", "Зяблик"),
    QT_TRANSLATE_NOOP("Ombrelin", "Камышовка"),
    QT_TRANSLATE_NOOP("Ombrelin", "Коноплянка"),
    QT_TRANSLATE_NOOP("Ombrelin", "Овсянка"),
    QT_TRANSLATE_NOOP("Ombrelin", "Славка садовая"),
    QT_TRANSLATE_NOOP("Ombrelin", "Славка черноголовка"),
    QT_TRANSLATE_NOOP("Ombrelin", "Соловей"),
    QT_TRANSLATE_NOOP("Ombrelin", "Чиж"),
    QT_TRANSLATE_NOOP("Ombrelin", "Щегол"),
    // Messages, and the media controls' title when nothing sounds.
    QT_TRANSLATE_NOOP("Ombrelin", "Не корректная версия BASS.DLL"),
    QT_TRANSLATE_NOOP("Ombrelin", "Ошибка инициализация аудио"),
    QT_TRANSLATE_NOOP("Ombrelin", "файл параметров не найден"),
    QT_TRANSLATE_NOOP("Ombrelin", "файл параметров содержит ошибки"),
    QT_TRANSLATE_NOOP("Ombrelin", "Cannot create shell notification icon"),
    QT_TRANSLATE_NOOP("Ombrelin", "Тишина"),
    QT_TRANSLATE_NOOP("Ombrelin", "Дождь с грозой"),
};
// The save error names the file and the system's reason: "Не удается сохранить файл "…". …".
const char* const kSaveErrorPrefix = "Не удается сохранить файл \"";
const char* const kSaveErrorSeparator = "\". ";
const char* const kSaveError =
    QT_TRANSLATE_NOOP("Ombrelin", "Не удается сохранить файл \"%1\". %2");

std::string g_language = "ru";

QTranslator& translator() {
    // Never destroyed: texts may be asked for until the very end of the program.
    static QTranslator* t = new QTranslator;
    return *t;
}

bool g_installed = false;

// "pt_BR.UTF-8@euro" -> {"pt", "BR"}.
std::pair<std::string, std::string> parseLocale(std::string name) {
    name = name.substr(0, name.find_first_of(".@"));
    const size_t sep = name.find('_');
    if (sep == std::string::npos) return {name, ""};
    return {name.substr(0, sep), name.substr(sep + 1)};
}

bool isPlainC(const std::string& name) {
    return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0 || name.rfind("C@", 0) == 0;
}

// One language the user named, as the program's language name, or empty if it has none.
std::string spoken(const std::string& name) {
    if (isPlainC(name)) return "ru";
    const auto [language, territory] = parseLocale(name);
    if (language == "pt") return territory == "BR" ? "pt_BR" : "";
    for (const char* known : kLanguages)
        if (language == known) return language;
    return "";
}

}  // namespace

std::string chooseLanguage(const Environment& env) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = env(name);
        if (!locale.empty()) break;
    }
    if (locale.empty() || isPlainC(locale)) return "ru";
    const std::string list = env("LANGUAGE");
    std::istringstream entries(list.empty() ? locale : list);
    for (std::string entry; std::getline(entries, entry, ':');) {
        if (entry.empty()) continue;
        const std::string language = spoken(entry);
        if (!language.empty()) return language;
    }
    return "en";
}

std::string chooseLanguage() {
    return chooseLanguage([](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    });
}

bool useLanguage(const std::string& language) {
    QTranslator& t = translator();
    if (language != g_language || (language != "ru" && t.isEmpty())) {
        bool loaded = language == "ru";
        if (!loaded)
            loaded = t.load(
                QStringLiteral(":/i18n/ombrelin_%1.qm").arg(QString::fromStdString(language)));
        if (!loaded) return false;
        if (language == "ru") (void)t.load(QString());  // empties it
        g_language = language;
    }
    if (QCoreApplication::instance() && !g_installed) {
        QCoreApplication::installTranslator(&t);
        g_installed = true;
    }
    return true;
}

std::string currentLanguage() { return g_language; }

QString translate(const char* context, const char* text) {
    if (QCoreApplication::instance() && g_installed)
        return QCoreApplication::translate(context, text);
    const QString found = translator().translate(context, text);
    return found.isEmpty() ? QString::fromUtf8(text) : found;
}

QString formText(const std::string& text) {
    const QString source = QString::fromStdString(text);
    if (g_language == "ru") return source;
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)-(\\D.*)$"));
    const QRegularExpressionMatch m = numbered.match(source);
    if (m.hasMatch())
        return m.captured(1) + QLatin1Char('-') + translate(kContext, m.captured(2).toUtf8());
    const QString prefix = QString::fromUtf8(kSaveErrorPrefix);
    const qsizetype end = source.lastIndexOf(QString::fromUtf8(kSaveErrorSeparator));
    if (source.startsWith(prefix) && end >= prefix.size())
        return translate(kContext, kSaveError)
            .arg(source.mid(prefix.size(), end - prefix.size()), source.mid(end + 3));
    return translate(kContext, text.c_str());
}

std::string formTextUtf8(const std::string& text) { return formText(text).toStdString(); }

}  // namespace ui
