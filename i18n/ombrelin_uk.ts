<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>невідомий параметр %1</translation>
    </message>
    <message>
        <source>после %1 нужно значение</source>
        <translation>після %1 потрібне значення</translation>
    </message>
    <message>
        <source>параметр %1 указан дважды</source>
        <translation>параметр %1 вказано двічі</translation>
    </message>
    <message>
        <source>неверная длительность «%1»: пишите, например, 90s, 45m или 1h30m</source>
        <translation>неправильна тривалість «%1»: пишіть, наприклад, 90s, 45m або 1h30m</translation>
    </message>
    <message>
        <source>таймер «%1» длиннее 24 часов</source>
        <translation>таймер «%1» довший за 24 години</translation>
    </message>
    <message>
        <source>затухание «%1» должно быть от 10 секунд до 60 минут</source>
        <translation>згасання «%1» має тривати від 10 секунд до 60 хвилин</translation>
    </message>
    <message>
        <source>после --then ожидается stop или quit, а не «%1»</source>
        <translation>після --then очікується stop або quit, а не «%1»</translation>
    </message>
    <message>
        <source>лишнее слово «%1»</source>
        <translation>зайве слово «%1»</translation>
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
        <translation>Використання: ombrelin [ПАРАМЕТРИ]
Звуки лісу: струмок, птахи, комахи й дощ.

  --timer ЧАС       таймер сну: за ЧАС звук плавно стихне й зупиниться
  --timer off       скасувати таймер
  --fade ЧАС        тривалість згасання наприкінці таймера,
                    від 10s до 60m (типово 10m або весь таймер)
  --then stop       наприкінці таймера зупинити звуки (типово)
  --then quit       наприкінці таймера закрити програму
  --toggle          увімкнути або вимкнути звук, як клацання по значку
  --show            показати вікно налаштувань
  --quit            закрити програму, зберігши налаштування
  --help            показати цю довідку й вийти
  --version         показати версію й вийти

ЧАС записується так: 90s, 45m, 2h, 1h30m.
Якщо програма вже запущена, параметри передаються їй, а ця копія одразу завершується.
</translation>
    </message>
    <message>
        <source>Справка: ombrelin --help</source>
        <translation>Довідка: ombrelin --help</translation>
    </message>
    <message>
        <source>программа уже запущена, но не отвечает: %1</source>
        <translation>програма вже запущена, але не відповідає: %1</translation>
    </message>
    <message>
        <source>нет шины сеанса D-Bus</source>
        <translation>немає шини сеансу D-Bus</translation>
    </message>
    <message>
        <source>её имя %1 не появилось на шине</source>
        <translation>її ім&apos;я %1 не з&apos;явилося на шині</translation>
    </message>
</context>
<context>
    <name>Ombrelin</name>
    <message>
        <source>Ручей</source>
        <translation>Струмок</translation>
    </message>
    <message>
        <source>Птицы вдали</source>
        <translation>Далекі птахи</translation>
    </message>
    <message>
        <source>Певчие птицы</source>
        <translation>Співочі птахи</translation>
    </message>
    <message>
        <source>Насекомые</source>
        <translation>Комахи</translation>
    </message>
    <message>
        <source>+птицы</source>
        <translation>+птахи</translation>
    </message>
    <message>
        <source>Дождь</source>
        <translation>Дощ</translation>
    </message>
    <message>
        <source>с грозой</source>
        <translation>з грозою</translation>
    </message>
    <message>
        <source>Включить звук</source>
        <translation>Увімкнути звук</translation>
    </message>
    <message>
        <source>ручей 1</source>
        <translation>струмок 1</translation>
    </message>
    <message>
        <source>ручей 2</source>
        <translation>струмок 2</translation>
    </message>
    <message>
        <source>птицы 1</source>
        <translation>птахи 1</translation>
    </message>
    <message>
        <source>птицы 2</source>
        <translation>птахи 2</translation>
    </message>
    <message>
        <source>соло</source>
        <translation>соло</translation>
    </message>
    <message>
        <source>дуэтом</source>
        <translation>дуетом</translation>
    </message>
    <message>
        <source>12 мин</source>
        <translation>12 хв</translation>
    </message>
    <message>
        <source>установить</source>
        <translation>задати</translation>
    </message>
    <message>
        <source>Дождя!</source>
        <translation>Дощу!</translation>
    </message>
    <message>
        <source>Хватит дождя!</source>
        <translation>Досить дощу!</translation>
    </message>
    <message>
        <source>Громкость</source>
        <translation>Гучність</translation>
    </message>
    <message>
        <source>Поет</source>
        <translation>Співає</translation>
    </message>
    <message>
        <source>и</source>
        <translation>і</translation>
    </message>
    <message>
        <source>Общий регулятор звука</source>
        <translation>Загальна гучність</translation>
    </message>
    <message>
        <source>2-7 секунд</source>
        <translation>2-7 секунд</translation>
    </message>
    <message>
        <source>10-20 секунд</source>
        <translation>10-20 секунд</translation>
    </message>
    <message>
        <source>20-70 секунд</source>
        <translation>20-70 секунд</translation>
    </message>
    <message>
        <source>70-140 секунд</source>
        <translation>70-140 секунд</translation>
    </message>
    <message>
        <source>200-300 секунд</source>
        <translation>200-300 секунд</translation>
    </message>
    <message>
        <source>раз в 30 минут</source>
        <translation>раз на 30 хв</translation>
    </message>
    <message>
        <source>раз в 60 минут</source>
        <translation>раз на 60 хв</translation>
    </message>
    <message>
        <source>раз в 90 минут</source>
        <translation>раз на 90 хв</translation>
    </message>
    <message>
        <source>раз в 120 минут</source>
        <translation>раз на 120 хв</translation>
    </message>
    <message>
        <source>5-10 минут</source>
        <translation>5-10 хвилин</translation>
    </message>
    <message>
        <source>10-15 минут</source>
        <translation>10-15 хвилин</translation>
    </message>
    <message>
        <source>15-30 минут</source>
        <translation>15-30 хвилин</translation>
    </message>
    <message>
        <source>30-60 минут</source>
        <translation>30-60 хвилин</translation>
    </message>
    <message>
        <source>навсегда</source>
        <translation>назавжди</translation>
    </message>
    <message>
        <source>Частота появления звуков</source>
        <translation>Як часто лунають звуки</translation>
    </message>
    <message>
        <source>Как часто дождь будет идти</source>
        <translation>Як часто йтиме дощ</translation>
    </message>
    <message>
        <source>Продолжительность дождя</source>
        <translation>Тривалість дощу</translation>
    </message>
    <message>
        <source>Варакушка</source>
        <translation>Синьошийка</translation>
    </message>
    <message>
        <source>Дрозд певчий</source>
        <translation>Дрізд співочий</translation>
    </message>
    <message>
        <source>Дрозд черный</source>
        <translation>Дрізд чорний</translation>
    </message>
    <message>
        <source>Жаворонок</source>
        <translation>Жайворонок</translation>
    </message>
    <message>
        <source>Зарянка</source>
        <translation>Вільшанка</translation>
    </message>
    <message>
        <source>Зяблик</source>
        <translation>Зяблик</translation>
    </message>
    <message>
        <source>Камышовка</source>
        <translation>Очеретянка</translation>
    </message>
    <message>
        <source>Коноплянка</source>
        <translation>Коноплянка</translation>
    </message>
    <message>
        <source>Овсянка</source>
        <translation>Вівсянка</translation>
    </message>
    <message>
        <source>Славка садовая</source>
        <translation>Кропив’янка садова</translation>
    </message>
    <message>
        <source>Славка черноголовка</source>
        <translation>Чорноголовка</translation>
    </message>
    <message>
        <source>Соловей</source>
        <translation>Соловей</translation>
    </message>
    <message>
        <source>Чиж</source>
        <translation>Чиж</translation>
    </message>
    <message>
        <source>Щегол</source>
        <translation>Щиглик</translation>
    </message>
    <message>
        <source>Не корректная версия BASS.DLL</source>
        <translation>Некоректна версія BASS.DLL</translation>
    </message>
    <message>
        <source>Ошибка инициализация аудио</source>
        <translation>Помилка ініціалізації аудіо</translation>
    </message>
    <message>
        <source>файл параметров не найден</source>
        <translation>файл параметрів не знайдено</translation>
    </message>
    <message>
        <source>файл параметров содержит ошибки</source>
        <translation>файл параметрів містить помилки</translation>
    </message>
    <message>
        <source>Cannot create shell notification icon</source>
        <translation>Не вдається створити значок в області сповіщень</translation>
    </message>
    <message>
        <source>Тишина</source>
        <translation>Тиша</translation>
    </message>
    <message>
        <source>Не удается сохранить файл &quot;%1&quot;. %2</source>
        <translation>Не вдається зберегти файл «%1». %2</translation>
    </message>
    <message>
        <source>Дождь с грозой</source>
        <translation>Дощ із грозою</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message>
        <source>Таймер сна: %1</source>
        <translation>Таймер сну: %1</translation>
    </message>
    <message>
        <source>%1 секунд</source>
        <translation>%1 секунд</translation>
    </message>
    <message>
        <source>1 минута</source>
        <translation>1 хвилина</translation>
    </message>
    <message>
        <source>%1 часа</source>
        <translation>%1 години</translation>
    </message>
    <message>
        <source>%1 минут</source>
        <translation>%1 хвилин</translation>
    </message>
    <message>
        <source>Затухание</source>
        <translation>Згасання</translation>
    </message>
    <message>
        <source>В конце</source>
        <translation>Наприкінці</translation>
    </message>
    <message>
        <source>остановить звуки</source>
        <translation>зупинити звуки</translation>
    </message>
    <message>
        <source>закрыть программу</source>
        <translation>закрити програму</translation>
    </message>
    <message>
        <source>Отменить таймер</source>
        <translation>Скасувати таймер</translation>
    </message>
    <message>
        <source>Таймер сна</source>
        <translation>Таймер сну</translation>
    </message>
</context>
<context>
    <name>ui::MainWindow</name>
    <message>
        <source>Громкость: %1</source>
        <translation>Гучність: %1</translation>
    </message>
    <message>
        <source>дополнительные птицы</source>
        <translation>додаткові птахи</translation>
    </message>
    <message>
        <source>Дополнительные птицы</source>
        <translation>Додаткові птахи</translation>
    </message>
    <message>
        <source>Как часто: %1</source>
        <translation>Як часто: %1</translation>
    </message>
    <message>
        <source>Поет первым голосом</source>
        <translation>Перший голос співочих птахів</translation>
    </message>
    <message>
        <source>Поет вторым голосом</source>
        <translation>Другий голос співочих птахів</translation>
    </message>
    <message>
        <source>Запись ручья</source>
        <translation>Запис струмка</translation>
    </message>
    <message>
        <source>Запись птиц вдали</source>
        <translation>Запис далеких птахів</translation>
    </message>
    <message>
        <source>Как поют певчие птицы</source>
        <translation>Як співають співочі птахи</translation>
    </message>
    <message>
        <source>Сколько идет дождь</source>
        <translation>Скільки йде дощ</translation>
    </message>
    <message>
        <source>Установить продолжительность</source>
        <translation>Задати тривалість</translation>
    </message>
    <message>
        <source>Восстановить настройки по умолчанию</source>
        <translation>Відновити типові налаштування</translation>
    </message>
</context>
<context>
    <name>ui::TrayIcon</name>
    <message>
        <source>Показать окно настроек</source>
        <translation>Показати вікно налаштувань</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
</context>
</TS>
