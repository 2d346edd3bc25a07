<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>после %1 нужно значение</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>параметр %1 указан дважды</source>
        <translation>option %1 given twice</translation>
    </message>
    <message>
        <source>неверная длительность «%1»: пишите, например, 90s, 45m или 1h30m</source>
        <translation>invalid duration “%1”: write, for example, 90s, 45m or 1h30m</translation>
    </message>
    <message>
        <source>таймер «%1» длиннее 24 часов</source>
        <translation>timer “%1” is longer than 24 hours</translation>
    </message>
    <message>
        <source>затухание «%1» должно быть от 10 секунд до 60 минут</source>
        <translation>fade “%1” must be between 10 seconds and 60 minutes</translation>
    </message>
    <message>
        <source>после --then ожидается stop или quit, а не «%1»</source>
        <translation>--then expects stop or quit, not “%1”</translation>
    </message>
    <message>
        <source>лишнее слово «%1»</source>
        <translation>unexpected word “%1”</translation>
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
        <translation>Usage: ombrelin [OPTIONS]
Forest sounds: brook, birds, insects and rain.

  --timer TIME      sleep timer: over TIME the sound fades out and stops
  --timer off       cancel the timer
  --fade TIME       how long the fade at the end of the timer lasts,
                    10s to 60m (default 10m or the whole timer)
  --then stop       stop the sounds when the timer ends (default)
  --then quit       close the program when the timer ends
  --toggle          turn the sound off or on, like a click on the icon
  --show            show the settings window
  --quit            close the program, saving the settings
  --help            show this help and exit
  --version         show the version and exit

TIME is written like this: 90s, 45m, 2h, 1h30m.
If the program is already running, the options go to it and this copy ends at once.
</translation>
    </message>
    <message>
        <source>Справка: ombrelin --help</source>
        <translation>Help: ombrelin --help</translation>
    </message>
    <message>
        <source>программа уже запущена, но не отвечает: %1</source>
        <translation>the program is already running but does not answer: %1</translation>
    </message>
    <message>
        <source>нет шины сеанса D-Bus</source>
        <translation>no D-Bus session bus</translation>
    </message>
    <message>
        <source>её имя %1 не появилось на шине</source>
        <translation>its name %1 did not appear on the bus</translation>
    </message>
</context>
<context>
    <name>Ombrelin</name>
    <message>
        <source>Ручей</source>
        <translation>Brook</translation>
    </message>
    <message>
        <source>Птицы вдали</source>
        <translation>Distant birds</translation>
    </message>
    <message>
        <source>Певчие птицы</source>
        <translation>Songbirds</translation>
    </message>
    <message>
        <source>Насекомые</source>
        <translation>Insects</translation>
    </message>
    <message>
        <source>+птицы</source>
        <translation>+birds</translation>
    </message>
    <message>
        <source>Дождь</source>
        <translation>Rain</translation>
    </message>
    <message>
        <source>с грозой</source>
        <translation>thunder</translation>
    </message>
    <message>
        <source>Включить звук</source>
        <translation>Sound on</translation>
    </message>
    <message>
        <source>ручей 1</source>
        <translation>brook 1</translation>
    </message>
    <message>
        <source>ручей 2</source>
        <translation>brook 2</translation>
    </message>
    <message>
        <source>птицы 1</source>
        <translation>birds 1</translation>
    </message>
    <message>
        <source>птицы 2</source>
        <translation>birds 2</translation>
    </message>
    <message>
        <source>соло</source>
        <translation>solo</translation>
    </message>
    <message>
        <source>дуэтом</source>
        <translation>duet</translation>
    </message>
    <message>
        <source>12 мин</source>
        <translation>12 min</translation>
    </message>
    <message>
        <source>установить</source>
        <translation>custom</translation>
    </message>
    <message>
        <source>Дождя!</source>
        <translation>Let it rain!</translation>
    </message>
    <message>
        <source>Хватит дождя!</source>
        <translation>Stop the rain!</translation>
    </message>
    <message>
        <source>Громкость</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Поет</source>
        <translation>Sings</translation>
    </message>
    <message>
        <source>и</source>
        <translation>and</translation>
    </message>
    <message>
        <source>Общий регулятор звука</source>
        <translation>Master volume</translation>
    </message>
    <message>
        <source>2-7 секунд</source>
        <translation>2-7 seconds</translation>
    </message>
    <message>
        <source>10-20 секунд</source>
        <translation>10-20 seconds</translation>
    </message>
    <message>
        <source>20-70 секунд</source>
        <translation>20-70 seconds</translation>
    </message>
    <message>
        <source>70-140 секунд</source>
        <translation>70-140 seconds</translation>
    </message>
    <message>
        <source>200-300 секунд</source>
        <translation>200-300 seconds</translation>
    </message>
    <message>
        <source>раз в 30 минут</source>
        <translation>every 30 min</translation>
    </message>
    <message>
        <source>раз в 60 минут</source>
        <translation>every 60 min</translation>
    </message>
    <message>
        <source>раз в 90 минут</source>
        <translation>every 90 min</translation>
    </message>
    <message>
        <source>раз в 120 минут</source>
        <translation>every 120 min</translation>
    </message>
    <message>
        <source>5-10 минут</source>
        <translation>5-10 min</translation>
    </message>
    <message>
        <source>10-15 минут</source>
        <translation>10-15 min</translation>
    </message>
    <message>
        <source>15-30 минут</source>
        <translation>15-30 min</translation>
    </message>
    <message>
        <source>30-60 минут</source>
        <translation>30-60 min</translation>
    </message>
    <message>
        <source>навсегда</source>
        <translation>non-stop</translation>
    </message>
    <message>
        <source>Частота появления звуков</source>
        <translation>How often the sounds come</translation>
    </message>
    <message>
        <source>Как часто дождь будет идти</source>
        <translation>How often it rains</translation>
    </message>
    <message>
        <source>Продолжительность дождя</source>
        <translation>How long the rain lasts</translation>
    </message>
    <message>
        <source>Варакушка</source>
        <translation>Bluethroat</translation>
    </message>
    <message>
        <source>Дрозд певчий</source>
        <translation>Song thrush</translation>
    </message>
    <message>
        <source>Дрозд черный</source>
        <translation>Blackbird</translation>
    </message>
    <message>
        <source>Жаворонок</source>
        <translation>Skylark</translation>
    </message>
    <message>
        <source>Зарянка</source>
        <translation>Robin</translation>
    </message>
    <message>
        <source>Зяблик</source>
        <translation>Chaffinch</translation>
    </message>
    <message>
        <source>Камышовка</source>
        <translation>Reed warbler</translation>
    </message>
    <message>
        <source>Коноплянка</source>
        <translation>Linnet</translation>
    </message>
    <message>
        <source>Овсянка</source>
        <translation>Yellowhammer</translation>
    </message>
    <message>
        <source>Славка садовая</source>
        <translation>Garden warbler</translation>
    </message>
    <message>
        <source>Славка черноголовка</source>
        <translation>Blackcap</translation>
    </message>
    <message>
        <source>Соловей</source>
        <translation>Nightingale</translation>
    </message>
    <message>
        <source>Чиж</source>
        <translation>Siskin</translation>
    </message>
    <message>
        <source>Щегол</source>
        <translation>Goldfinch</translation>
    </message>
    <message>
        <source>Не корректная версия BASS.DLL</source>
        <translation>Wrong BASS.DLL version</translation>
    </message>
    <message>
        <source>Ошибка инициализация аудио</source>
        <translation>Audio initialization error</translation>
    </message>
    <message>
        <source>файл параметров не найден</source>
        <translation>Settings file not found</translation>
    </message>
    <message>
        <source>файл параметров содержит ошибки</source>
        <translation>Settings file contains errors</translation>
    </message>
    <message>
        <source>Cannot create shell notification icon</source>
        <translation>Cannot create the notification area icon</translation>
    </message>
    <message>
        <source>Тишина</source>
        <translation>Silence</translation>
    </message>
    <message>
        <source>Не удается сохранить файл &quot;%1&quot;. %2</source>
        <translation>Cannot save the file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Дождь с грозой</source>
        <translation>Rain with thunder</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message>
        <source>Таймер сна: %1</source>
        <translation>Sleep timer: %1</translation>
    </message>
    <message>
        <source>%1 секунд</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>1 минута</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>%1 часа</source>
        <translation>%1 hours</translation>
    </message>
    <message>
        <source>%1 минут</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>Затухание</source>
        <translation>Fade-out</translation>
    </message>
    <message>
        <source>В конце</source>
        <translation>At the end</translation>
    </message>
    <message>
        <source>остановить звуки</source>
        <translation>stop the sounds</translation>
    </message>
    <message>
        <source>закрыть программу</source>
        <translation>close the program</translation>
    </message>
    <message>
        <source>Отменить таймер</source>
        <translation>Cancel timer</translation>
    </message>
    <message>
        <source>Таймер сна</source>
        <translation>Sleep timer</translation>
    </message>
</context>
<context>
    <name>ui::MainWindow</name>
    <message>
        <source>Громкость: %1</source>
        <translation>Volume: %1</translation>
    </message>
    <message>
        <source>дополнительные птицы</source>
        <translation>Extra birds</translation>
    </message>
    <message>
        <source>Дополнительные птицы</source>
        <translation>Extra birds</translation>
    </message>
    <message>
        <source>Как часто: %1</source>
        <translation>How often: %1</translation>
    </message>
    <message>
        <source>Поет первым голосом</source>
        <translation>First songbird voice</translation>
    </message>
    <message>
        <source>Поет вторым голосом</source>
        <translation>Second songbird voice</translation>
    </message>
    <message>
        <source>Запись ручья</source>
        <translation>Brook recording</translation>
    </message>
    <message>
        <source>Запись птиц вдали</source>
        <translation>Distant birds recording</translation>
    </message>
    <message>
        <source>Как поют певчие птицы</source>
        <translation>How the songbirds sing</translation>
    </message>
    <message>
        <source>Сколько идет дождь</source>
        <translation>How long it rains</translation>
    </message>
    <message>
        <source>Установить продолжительность</source>
        <translation>Custom duration</translation>
    </message>
    <message>
        <source>Восстановить настройки по умолчанию</source>
        <translation>Restore default settings</translation>
    </message>
</context>
<context>
    <name>ui::TrayIcon</name>
    <message>
        <source>Показать окно настроек</source>
        <translation>Show settings window</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Quit</translation>
    </message>
</context>
</TS>
