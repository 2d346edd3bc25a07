// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window in every language the program speaks: which language the environment picks, that
// every text the program shows has a translation, that each text fits its control at every
// screen density with the window's own font, and what a screen reader and a keyboard user get.
#include "ui/translation.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTranslator>
#include <map>
#include <set>

#include "app/form_ombrelin.h"
#include "app/now_playing.h"
#include "engine/rain.h"
#include "settings/settings_file.h"
#include "ui/main_window.h"
#include "ui/tray_icon.h"

namespace {

using ui::MainWindow;

// Restores the program's own language after each test.
struct LanguageFixture : ::testing::Test {
    ~LanguageFixture() override { ui::useLanguage("ru"); }
};

TEST(LanguageChoice, FollowsGettextOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* language;
    };
    const Case cases[] = {
        {{}, "ru"},  // nothing set: the C locale
        {{{"LANG", "C"}}, "ru"},
        {{{"LANG", "POSIX"}}, "ru"},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "ru"},
        {{{"LANG", "C"}, {"LANGUAGE", "de"}}, "ru"},  // gettext ignores LANGUAGE under C
        {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
        {{{"LANG", "en_GB.UTF-8"}}, "en"},
        {{{"LANG", "de_AT.UTF-8"}}, "de"},
        {{{"LANG", "uk_UA.UTF-8"}}, "uk"},
        {{{"LANG", "fr_CA.UTF-8@euro"}}, "fr"},
        {{{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
        {{{"LANG", "pt_PT.UTF-8"}}, "en"},  // no European Portuguese catalogue
        {{{"LANG", "ja_JP.UTF-8"}}, "en"},  // unknown language: English
        {{{"LANG", "xx"}}, "en"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "it_IT.UTF-8"}}, "it"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "it_IT.UTF-8"}, {"LC_ALL", "pl_PL.UTF-8"}},
         "pl"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "es"}}, "es"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja:pt_BR:fr"}}, "pt_BR"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ru:en"}}, "ru"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja:ko"}}, "en"},  // the list, not LANG, decides
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", ""}}, "de"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "::uk_UA::"}}, "uk"},
    };
    for (const Case& c : cases) {
        std::string described;
        for (const auto& [k, v] : c.env) described += k + "=" + v + " ";
        const std::string chosen = ui::chooseLanguage([&c](const char* name) {
            auto it = c.env.find(name);
            return it == c.env.end() ? std::string() : it->second;
        });
        EXPECT_EQ(chosen, c.language) << described;
    }
}

// Every text the form, the engine and the messages put before the user.
std::vector<std::string> shownTexts(const form::MainForm& f) {
    std::vector<std::string> texts;
    for (const form::CheckBox* c :
         {&f.chk1, &f.chk2, &f.chk5, &f.chk9, &f.chk6, &f.chk7, &f.chk8, &f.chk10})
        texts.push_back(c->caption());
    for (const form::RadioButton* r :
         {&f.rb1, &f.rb2, &f.rb3, &f.rb4, &f.rb5, &f.rb6, &f.rb7, &f.rb8})
        texts.push_back(r->caption());
    for (const form::Label* l : {&f.Label3, &f.lbl1, &f.lbl5, &f.Label1})
        texts.push_back(l->caption());
    for (const form::ComboBox* c : {&f.cbb1, &f.cbb2, &f.cbb3, &f.cbb4, &f.cbb6}) {
        texts.insert(texts.end(), c->items().begin(), c->items().end());
        if (!c->hint().empty()) texts.push_back(c->hint());
    }
    for (const char* species : form::kSpeciesNames) texts.push_back(species);
    for (const char* message :
         {engine::kRainCaptionIdle, engine::kRainCaptionSteady, kMessageBadVersion,
          kMessageInitFailed, settings::kMessageNotFound, settings::kMessageHasErrors})
        texts.push_back(message);
    return texts;
}

TEST_F(LanguageFixture, EveryShownTextHasATranslationInEveryCatalogue) {
    form::MainForm f;
    for (const char* language : ui::kLanguages) {
        if (std::string(language) == "ru") continue;
        SCOPED_TRACE(language);
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(QStringLiteral(":/i18n/ombrelin_%1.qm").arg(language)));
        ASSERT_TRUE(ui::useLanguage(language));
        for (const std::string& text : shownTexts(f)) {
            // A numbered species is translated by its name; the number stays.
            const size_t dash = text.find('-');
            const bool numbered = dash != std::string::npos && std::isdigit(text[0]) &&
                                  text.find(' ') > dash && !std::isdigit(text[dash + 1]);
            const std::string key = numbered ? text.substr(dash + 1) : text;
            EXPECT_FALSE(catalogue.translate("Ombrelin", key.c_str()).isEmpty()) << key;
        }
        // The composed texts: the save error keeps its path and the system's reason.
        const QString saveError =
            ui::formText("Не удается сохранить файл \"/x/n_p_d.ini\". Disk full");
        EXPECT_TRUE(saveError.contains(QStringLiteral("/x/n_p_d.ini"))) << saveError.toStdString();
        EXPECT_TRUE(saveError.endsWith(QStringLiteral(". Disk full"))) << saveError.toStdString();
        EXPECT_FALSE(saveError.contains(QStringLiteral("сохранить")));
        EXPECT_NE(nowPlayingTitle(f, ui::formTextUtf8), "Тишина");
    }
}

TEST_F(LanguageFixture, RussianAndCKeepTheTextsOfTheCodeByteForByte) {
    form::MainForm f;
    ASSERT_TRUE(ui::useLanguage("de"));
    ASSERT_TRUE(ui::useLanguage("ru"));  // and back: nothing of German stays
    for (const std::string& text : shownTexts(f))
        EXPECT_EQ(ui::formText(text).toUtf8().toStdString(), text);
    MainWindow w(f, 1.0);
    EXPECT_EQ(qobject_cast<QCheckBox*>(w.widgetFor("chk2"))->text().toStdString(), "Птицы вдали");
    EXPECT_EQ(w.widgetFor("TrackBar1")->accessibleName().toStdString(), "Громкость: Ручей");
}

TEST_F(LanguageFixture, WindowSpeaksTheChosenLanguage) {
    form::MainForm f;
    ASSERT_TRUE(ui::useLanguage("en"));
    MainWindow w(f, 1.0);
    EXPECT_EQ(qobject_cast<QCheckBox*>(w.widgetFor("chk1"))->text(), "Brook");
    EXPECT_EQ(qobject_cast<QComboBox*>(w.widgetFor("cbb6"))->itemText(0), "8-Linnet");
    EXPECT_EQ(qobject_cast<QComboBox*>(w.widgetFor("cbb1"))->itemText(2), "20-70 seconds");
    EXPECT_EQ(qobject_cast<QComboBox*>(w.widgetFor("cbb4"))->itemText(4), "non-stop");
    EXPECT_EQ(w.widgetFor("cbb1")->toolTip(), "How often the sounds come");
    EXPECT_EQ(w.widgetFor("TrackBar1")->accessibleName(), "Volume: Brook");
    // A caption the engine changes is shown translated too.
    f.btn1.setCaption(engine::kRainCaptionSteady);
    EXPECT_EQ(qobject_cast<QPushButton*>(w.widgetFor("btn1"))->text(), "Stop the rain!");
}

TEST_F(LanguageFixture, TrayMenuAndMediaTitleSpeakTheChosenLanguage) {
    ASSERT_TRUE(ui::useLanguage("de"));
    ui::TrayIcon tray{nullptr, [] { return ui::TrayIcon::Hosts{}; }};
    QStringList items;
    for (QAction* action : tray.menu()->actions()) items << action->text();
    EXPECT_EQ(items, QStringList({"Einstellungsfenster anzeigen", "Beenden"}));

    form::MainForm f;
    EXPECT_EQ(nowPlayingTitle(f, ui::formTextUtf8), "Stille");
    f.chk7.setChecked(true);
    f.chk8.setChecked(true);
    f.btn1.setCaption(engine::kRainCaptionSteady);  // a rain episode under way
    f.chk1.setChecked(true);
    EXPECT_EQ(nowPlayingTitle(f, ui::formTextUtf8), "Bach, Regen mit Gewitter");
    f.btn1.setCaption(engine::kRainCaptionIdle);
    f.chk5.setChecked(true);
    f.rb6.setChecked(true);
    f.cbb5.addItem(form::kSpeciesNames[4]);
    f.cbb5.setItemIndex(0);
    f.cbb6.setItemIndex(6);
    EXPECT_EQ(nowPlayingTitle(f, ui::formTextUtf8), "Rotkehlchen und Stieglitz");
}

// Space the control leaves for its text, in device-independent pixels.
int textRoom(QWidget* w) {
    QStyle* style = w->style();
    if (auto* box = qobject_cast<QAbstractButton*>(w); box && !qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(w);
        opt.text = box->text();
        const auto element = qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents
                                                         : QStyle::SE_RadioButtonContents;
        return style->subElementRect(element, &opt, w).width();
    }
    if (qobject_cast<QPushButton*>(w))
        return w->width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = false;
        opt.frame = true;
        return style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, w)
            .width();
    }
    return w->width();  // a label
}

TEST_F(LanguageFixture, EveryTextFitsItsControlAtEveryDensity) {
    form::MainForm f;
    // The lists the songbird layer fills at run time, full.
    f.cbb5.clear();
    for (const std::string& item : form::speciesItems(1, form::kSpeciesCount)) f.cbb5.addItem(item);
    for (const char* language : ui::kLanguages) {
        ASSERT_TRUE(ui::useLanguage(language));
        for (int dpi : {96, 120, 144, 192}) {
            SCOPED_TRACE(std::string(language) + " at " + std::to_string(dpi) + " dpi");
            MainWindow w(f, dpi / 120.0);
            int measured = 0;
            auto fits = [&](QWidget* widget, const QString& text) {
                const QFontMetrics metrics(widget->font());
                const int need = metrics.horizontalAdvance(text);
                EXPECT_LE(need, textRoom(widget))
                    << widget->objectName().toStdString() << " \"" << text.toStdString() << "\"";
                EXPECT_LE(metrics.height(), widget->height()) << widget->objectName().toStdString();
                ++measured;
            };
            for (QWidget* widget : w.findChildren<QWidget*>()) {
                const std::string name = widget->objectName().toStdString();
                if (name.empty() || name == "btn2" || name == "btn3" || name == "btn4") continue;
                EXPECT_EQ(QFontInfo(widget->font()).family(), "Tahoma") << name;
                if (auto* b = qobject_cast<QAbstractButton*>(widget)) fits(b, b->text());
                if (auto* l = qobject_cast<QLabel*>(widget)) fits(l, l->text());
                if (auto* c = qobject_cast<QComboBox*>(widget))
                    for (int i = 0; i < c->count(); ++i) fits(c, c->itemText(i));
            }
            // The rain button's other caption.
            fits(w.widgetFor("btn1"), ui::formText(engine::kRainCaptionSteady));
            EXPECT_GT(measured, 60);
        }
    }
}

// Controls a keyboard reaches: every widget that takes focus by Tab or a click, shown.
std::vector<QWidget*> focusable(const MainWindow& w) {
    std::vector<QWidget*> out;
    for (QWidget* widget : w.findChildren<QWidget*>())
        if (widget->focusPolicy() != Qt::NoFocus && !widget->isHidden() &&
            !widget->objectName().isEmpty())
            out.push_back(widget);
    return out;
}

TEST_F(LanguageFixture, EveryFocusableControlHasAUniqueNameInEachLanguage) {
    form::MainForm f;
    for (const char* language : ui::kLanguages) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(ui::useLanguage(language));
        MainWindow w(f, 1.0);
        std::set<QString> names;
        int count = 0;
        for (QWidget* widget : focusable(w)) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(a, nullptr);
            const QString name = a->text(QAccessible::Name);
            EXPECT_FALSE(name.trimmed().isEmpty()) << widget->objectName().toStdString();
            EXPECT_TRUE(names.insert(name).second)
                << widget->objectName().toStdString() << " repeats " << name.toStdString();
            ++count;
        }
        EXPECT_EQ(count, 31);  // 8 switches, 7 sliders, 8 radios, 6 lists, btn1 and btn4
        // Labels point at what they label.
        EXPECT_EQ(qobject_cast<QLabel*>(w.widgetFor("Label1"))->buddy(), w.widgetFor("strckbr11"));
        EXPECT_EQ(qobject_cast<QLabel*>(w.widgetFor("lbl1"))->buddy(), w.widgetFor("cbb5"));
        for (const char* group : {"pnl1", "pnl2", "pnl3", "pnl4"}) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.widgetFor(group));
            EXPECT_EQ(a->role(), QAccessible::Grouping) << group;
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << group;
        }
    }
}

}  // namespace
