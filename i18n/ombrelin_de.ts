<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>после %1 нужно значение</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>параметр %1 указан дважды</source>
        <translation>Option %1 doppelt angegeben</translation>
    </message>
    <message>
        <source>неверная длительность «%1»: пишите, например, 90s, 45m или 1h30m</source>
        <translation>ungültige Dauer „%1“: zum Beispiel 90s, 45m oder 1h30m</translation>
    </message>
    <message>
        <source>таймер «%1» длиннее 24 часов</source>
        <translation>Timer „%1“ ist länger als 24 Stunden</translation>
    </message>
    <message>
        <source>затухание «%1» должно быть от 10 секунд до 60 минут</source>
        <translation>Ausblenden „%1“ muss zwischen 10 Sekunden und 60 Minuten liegen</translation>
    </message>
    <message>
        <source>после --then ожидается stop или quit, а не «%1»</source>
        <translation>--then erwartet stop oder quit, nicht „%1“</translation>
    </message>
    <message>
        <source>лишнее слово «%1»</source>
        <translation>unerwartetes Wort „%1“</translation>
    </message>
    <message>
        <source>Использование: ombrelin [ПАРАМЕТРЫ]
Звуки леса: ручей, птицы, насекомые и дождь.

  --timer ВРЕМЯ     таймер сна: за ВРЕМЯ звук плавно стихнет и остановится
  --timer off       отменить таймер
  --fade ВРЕМЯ      длительность затухания в конце таймера,
                    от 10s до 60m (по умолчанию 10m или весь таймер)
  --then stop       в конце таймера остановить звуки (по умолчанию)
  --then quit       в конце таймера закрыть программу
  --toggle          включить или выключить звук, как щелчок по значку
  --show            показать окно настроек
  --quit            закрыть программу, сохранив настройки
  --help            показать эту справку и выйти
  --version         показать версию и выйти

ВРЕМЯ пишется так: 90s, 45m, 2h, 1h30m.
Если программа уже запущена, параметры передаются ей, а эта копия сразу завершается.
</source>
        <translation>Aufruf: ombrelin [OPTIONEN]
Waldklänge: Bach, Vögel, Insekten und Regen.

  --timer DAUER     Schlaf-Timer: der Ton wird über DAUER leiser und hört auf
  --timer off       den Timer aufheben
  --fade DAUER      wie lange am Ende des Timers ausgeblendet wird,
                    10s bis 60m (Standard: 10m oder der ganze Timer)
  --then stop       am Ende des Timers die Klänge anhalten (Standard)
  --then quit       am Ende des Timers das Programm beenden
  --toggle          Ton aus- oder einschalten, wie ein Klick auf das Symbol
  --show            das Einstellungsfenster anzeigen
  --quit            das Programm beenden und die Einstellungen speichern
  --help            diese Hilfe anzeigen und beenden
  --version         die Version anzeigen und beenden

DAUER schreibt man so: 90s, 45m, 2h, 1h30m.
Läuft das Programm schon, gehen die Optionen an dieses, und diese Kopie endet sofort.
</translation>
    </message>
    <message>
        <source>Справка: ombrelin --help</source>
        <translation>Hilfe: ombrelin --help</translation>
    </message>
    <message>
        <source>программа уже запущена, но не отвечает: %1</source>
        <translation>das Programm läuft bereits, antwortet aber nicht: %1</translation>
    </message>
    <message>
        <source>нет шины сеанса D-Bus</source>
        <translation>kein D-Bus-Sitzungsbus</translation>
    </message>
    <message>
        <source>её имя %1 не появилось на шине</source>
        <translation>sein Name %1 erschien nicht auf dem Bus</translation>
    </message>
</context>
<context>
    <name>Ombrelin</name>
    <message>
        <source>Ручей</source>
        <translation>Bach</translation>
    </message>
    <message>
        <source>Птицы вдали</source>
        <translation>Ferne Vögel</translation>
    </message>
    <message>
        <source>Певчие птицы</source>
        <translation>Singvögel</translation>
    </message>
    <message>
        <source>Насекомые</source>
        <translation>Insekten</translation>
    </message>
    <message>
        <source>+птицы</source>
        <translation>+Vögel</translation>
    </message>
    <message>
        <source>Дождь</source>
        <translation>Regen</translation>
    </message>
    <message>
        <source>с грозой</source>
        <translation>Gewitter</translation>
    </message>
    <message>
        <source>Включить звук</source>
        <translation>Ton an</translation>
    </message>
    <message>
        <source>ручей 1</source>
        <translation>Bach 1</translation>
    </message>
    <message>
        <source>ручей 2</source>
        <translation>Bach 2</translation>
    </message>
    <message>
        <source>птицы 1</source>
        <translation>Vögel 1</translation>
    </message>
    <message>
        <source>птицы 2</source>
        <translation>Vögel 2</translation>
    </message>
    <message>
        <source>соло</source>
        <translation>solo</translation>
    </message>
    <message>
        <source>дуэтом</source>
        <translation>Duett</translation>
    </message>
    <message>
        <source>12 мин</source>
        <translation>12 Min.</translation>
    </message>
    <message>
        <source>установить</source>
        <translation>festlegen</translation>
    </message>
    <message>
        <source>Дождя!</source>
        <translation>Regen!</translation>
    </message>
    <message>
        <source>Хватит дождя!</source>
        <translation>Genug Regen!</translation>
    </message>
    <message>
        <source>Громкость</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Поет</source>
        <translation>Singt</translation>
    </message>
    <message>
        <source>и</source>
        <translation>und</translation>
    </message>
    <message>
        <source>Общий регулятор звука</source>
        <translation>Gesamtlautstärke</translation>
    </message>
    <message>
        <source>2-7 секунд</source>
        <translation>2-7 Sekunden</translation>
    </message>
    <message>
        <source>10-20 секунд</source>
        <translation>10-20 Sekunden</translation>
    </message>
    <message>
        <source>20-70 секунд</source>
        <translation>20-70 Sekunden</translation>
    </message>
    <message>
        <source>70-140 секунд</source>
        <translation>70-140 Sekunden</translation>
    </message>
    <message>
        <source>200-300 секунд</source>
        <translation>200-300 Sekunden</translation>
    </message>
    <message>
        <source>раз в 30 минут</source>
        <translation>alle 30 Min.</translation>
    </message>
    <message>
        <source>раз в 60 минут</source>
        <translation>alle 60 Min.</translation>
    </message>
    <message>
        <source>раз в 90 минут</source>
        <translation>alle 90 Min.</translation>
    </message>
    <message>
        <source>раз в 120 минут</source>
        <translation>alle 120 Min.</translation>
    </message>
    <message>
        <source>5-10 минут</source>
        <translation>5-10 Min.</translation>
    </message>
    <message>
        <source>10-15 минут</source>
        <translation>10-15 Min.</translation>
    </message>
    <message>
        <source>15-30 минут</source>
        <translation>15-30 Min.</translation>
    </message>
    <message>
        <source>30-60 минут</source>
        <translation>30-60 Min.</translation>
    </message>
    <message>
        <source>навсегда</source>
        <translation>endlos</translation>
    </message>
    <message>
        <source>Частота появления звуков</source>
        <translation>Wie oft die Geräusche kommen</translation>
    </message>
    <message>
        <source>Как часто дождь будет идти</source>
        <translation>Wie oft es regnen soll</translation>
    </message>
    <message>
        <source>Продолжительность дождя</source>
        <translation>Wie lange der Regen dauert</translation>
    </message>
    <message>
        <source>Варакушка</source>
        <translation>Blaukehlchen</translation>
    </message>
    <message>
        <source>Дрозд певчий</source>
        <translation>Singdrossel</translation>
    </message>
    <message>
        <source>Дрозд черный</source>
        <translation>Amsel</translation>
    </message>
    <message>
        <source>Жаворонок</source>
        <translation>Feldlerche</translation>
    </message>
    <message>
        <source>Зарянка</source>
        <translation>Rotkehlchen</translation>
    </message>
    <message>
        <source>Зяблик</source>
        <translation>Buchfink</translation>
    </message>
    <message>
        <source>Камышовка</source>
        <translation>Teichrohrsänger</translation>
    </message>
    <message>
        <source>Коноплянка</source>
        <translation>Bluthänfling</translation>
    </message>
    <message>
        <source>Овсянка</source>
        <translation>Goldammer</translation>
    </message>
    <message>
        <source>Славка садовая</source>
        <translation>Gartengrasmücke</translation>
    </message>
    <message>
        <source>Славка черноголовка</source>
        <translation>Mönchsgrasmücke</translation>
    </message>
    <message>
        <source>Соловей</source>
        <translation>Nachtigall</translation>
    </message>
    <message>
        <source>Чиж</source>
        <translation>Erlenzeisig</translation>
    </message>
    <message>
        <source>Щегол</source>
        <translation>Stieglitz</translation>
    </message>
    <message>
        <source>Не корректная версия BASS.DLL</source>
        <translation>Falsche Version von BASS.DLL</translation>
    </message>
    <message>
        <source>Ошибка инициализация аудио</source>
        <translation>Fehler beim Starten der Audioausgabe</translation>
    </message>
    <message>
        <source>файл параметров не найден</source>
        <translation>Einstellungsdatei nicht gefunden</translation>
    </message>
    <message>
        <source>файл параметров содержит ошибки</source>
        <translation>Einstellungsdatei enthält Fehler</translation>
    </message>
    <message>
        <source>Cannot create shell notification icon</source>
        <translation>Symbol im Benachrichtigungsfeld kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Тишина</source>
        <translation>Stille</translation>
    </message>
    <message>
        <source>Не удается сохранить файл &quot;%1&quot;. %2</source>
        <translation>Datei „%1“ kann nicht gespeichert werden. %2</translation>
    </message>
    <message>
        <source>Дождь с грозой</source>
        <translation>Regen mit Gewitter</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message>
        <source>Таймер сна: %1</source>
        <translation>Schlaftimer: %1</translation>
    </message>
    <message>
        <source>%1 секунд</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>1 минута</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>%1 часа</source>
        <translation>%1 Stunden</translation>
    </message>
    <message>
        <source>%1 минут</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>Затухание</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>В конце</source>
        <translation>Am Ende</translation>
    </message>
    <message>
        <source>остановить звуки</source>
        <translation>Klänge anhalten</translation>
    </message>
    <message>
        <source>закрыть программу</source>
        <translation>Programm schließen</translation>
    </message>
    <message>
        <source>Отменить таймер</source>
        <translation>Timer abbrechen</translation>
    </message>
    <message>
        <source>Таймер сна</source>
        <translation>Schlaftimer</translation>
    </message>
</context>
<context>
    <name>ui::MainWindow</name>
    <message>
        <source>Громкость: %1</source>
        <translation>Lautstärke: %1</translation>
    </message>
    <message>
        <source>дополнительные птицы</source>
        <translation>weitere Vögel</translation>
    </message>
    <message>
        <source>Дополнительные птицы</source>
        <translation>Weitere Vögel</translation>
    </message>
    <message>
        <source>Как часто: %1</source>
        <translation>Wie oft: %1</translation>
    </message>
    <message>
        <source>Поет первым голосом</source>
        <translation>Erste Singvogelstimme</translation>
    </message>
    <message>
        <source>Поет вторым голосом</source>
        <translation>Zweite Singvogelstimme</translation>
    </message>
    <message>
        <source>Запись ручья</source>
        <translation>Aufnahme des Bachs</translation>
    </message>
    <message>
        <source>Запись птиц вдали</source>
        <translation>Aufnahme der fernen Vögel</translation>
    </message>
    <message>
        <source>Как поют певчие птицы</source>
        <translation>Wie die Singvögel singen</translation>
    </message>
    <message>
        <source>Сколько идет дождь</source>
        <translation>Wie lange es regnet</translation>
    </message>
    <message>
        <source>Установить продолжительность</source>
        <translation>Dauer festlegen</translation>
    </message>
    <message>
        <source>Восстановить настройки по умолчанию</source>
        <translation>Standardeinstellungen wiederherstellen</translation>
    </message>
</context>
<context>
    <name>ui::TrayIcon</name>
    <message>
        <source>Показать окно настроек</source>
        <translation>Einstellungsfenster anzeigen</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Beenden</translation>
    </message>
</context>
</TS>
