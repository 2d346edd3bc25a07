<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>nieznana opcja %1</translation>
    </message>
    <message>
        <source>после %1 нужно значение</source>
        <translation>%1 wymaga wartości</translation>
    </message>
    <message>
        <source>параметр %1 указан дважды</source>
        <translation>opcja %1 podana dwa razy</translation>
    </message>
    <message>
        <source>неверная длительность «%1»: пишите, например, 90s, 45m или 1h30m</source>
        <translation>nieprawidłowy czas „%1”: pisz na przykład 90s, 45m albo 1h30m</translation>
    </message>
    <message>
        <source>таймер «%1» длиннее 24 часов</source>
        <translation>minutnik „%1” jest dłuższy niż 24 godziny</translation>
    </message>
    <message>
        <source>затухание «%1» должно быть от 10 секунд до 60 минут</source>
        <translation>wyciszanie „%1” musi trwać od 10 sekund do 60 minut</translation>
    </message>
    <message>
        <source>после --then ожидается stop или quit, а не «%1»</source>
        <translation>po --then oczekiwano stop albo quit, a nie „%1”</translation>
    </message>
    <message>
        <source>лишнее слово «%1»</source>
        <translation>zbędne słowo „%1”</translation>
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
        <translation>Użycie: ombrelin [OPCJE]
Odgłosy lasu: strumyk, ptaki, owady i deszcz.

  --timer CZAS      wyłącznik czasowy: przez CZAS dźwięk łagodnie cichnie
  --timer off       anuluj wyłącznik czasowy
  --fade CZAS       jak długo trwa wyciszanie na końcu odliczania,
                    od 10s do 60m (domyślnie 10m albo całe odliczanie)
  --then stop       po odliczaniu zatrzymaj dźwięki (domyślnie)
  --then quit       po odliczaniu zamknij program
  --toggle          wycisz lub przywróć dźwięk, jak kliknięcie ikony
  --show            pokaż okno ustawień
  --quit            zamknij program, zapisując ustawienia
  --help            pokaż tę pomoc i zakończ
  --version         pokaż wersję i zakończ

CZAS zapisuje się tak: 90s, 45m, 2h, 1h30m.
Jeśli program już działa, opcje trafiają do niego, a ta kopia od razu się kończy.
</translation>
    </message>
    <message>
        <source>Справка: ombrelin --help</source>
        <translation>Pomoc: ombrelin --help</translation>
    </message>
    <message>
        <source>программа уже запущена, но не отвечает: %1</source>
        <translation>program już działa, ale nie odpowiada: %1</translation>
    </message>
    <message>
        <source>нет шины сеанса D-Bus</source>
        <translation>brak magistrali sesji D-Bus</translation>
    </message>
    <message>
        <source>её имя %1 не появилось на шине</source>
        <translation>jego nazwa %1 nie pojawiła się na magistrali</translation>
    </message>
</context>
<context>
    <name>Ombrelin</name>
    <message>
        <source>Ручей</source>
        <translation>Strumyk</translation>
    </message>
    <message>
        <source>Птицы вдали</source>
        <translation>Ptaki w oddali</translation>
    </message>
    <message>
        <source>Певчие птицы</source>
        <translation>Ptaki śpiewające</translation>
    </message>
    <message>
        <source>Насекомые</source>
        <translation>Owady</translation>
    </message>
    <message>
        <source>+птицы</source>
        <translation>+ptaki</translation>
    </message>
    <message>
        <source>Дождь</source>
        <translation>Deszcz</translation>
    </message>
    <message>
        <source>с грозой</source>
        <translation>z burzą</translation>
    </message>
    <message>
        <source>Включить звук</source>
        <translation>Dźwięk włączony</translation>
    </message>
    <message>
        <source>ручей 1</source>
        <translation>strumyk 1</translation>
    </message>
    <message>
        <source>ручей 2</source>
        <translation>strumyk 2</translation>
    </message>
    <message>
        <source>птицы 1</source>
        <translation>ptaki 1</translation>
    </message>
    <message>
        <source>птицы 2</source>
        <translation>ptaki 2</translation>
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
        <translation>ustaw</translation>
    </message>
    <message>
        <source>Дождя!</source>
        <translation>Niech pada!</translation>
    </message>
    <message>
        <source>Хватит дождя!</source>
        <translation>Dość deszczu!</translation>
    </message>
    <message>
        <source>Громкость</source>
        <translation>Głośność</translation>
    </message>
    <message>
        <source>Поет</source>
        <translation>Śpiew</translation>
    </message>
    <message>
        <source>и</source>
        <translation>i</translation>
    </message>
    <message>
        <source>Общий регулятор звука</source>
        <translation>Głośność ogólna</translation>
    </message>
    <message>
        <source>2-7 секунд</source>
        <translation>2-7 sekund</translation>
    </message>
    <message>
        <source>10-20 секунд</source>
        <translation>10-20 sekund</translation>
    </message>
    <message>
        <source>20-70 секунд</source>
        <translation>20-70 sekund</translation>
    </message>
    <message>
        <source>70-140 секунд</source>
        <translation>70-140 sekund</translation>
    </message>
    <message>
        <source>200-300 секунд</source>
        <translation>200-300 sekund</translation>
    </message>
    <message>
        <source>раз в 30 минут</source>
        <translation>co 30 minut</translation>
    </message>
    <message>
        <source>раз в 60 минут</source>
        <translation>co 60 minut</translation>
    </message>
    <message>
        <source>раз в 90 минут</source>
        <translation>co 90 minut</translation>
    </message>
    <message>
        <source>раз в 120 минут</source>
        <translation>co 120 minut</translation>
    </message>
    <message>
        <source>5-10 минут</source>
        <translation>5-10 minut</translation>
    </message>
    <message>
        <source>10-15 минут</source>
        <translation>10-15 minut</translation>
    </message>
    <message>
        <source>15-30 минут</source>
        <translation>15-30 minut</translation>
    </message>
    <message>
        <source>30-60 минут</source>
        <translation>30-60 minut</translation>
    </message>
    <message>
        <source>навсегда</source>
        <translation>bez końca</translation>
    </message>
    <message>
        <source>Частота появления звуков</source>
        <translation>Jak często słychać dźwięki</translation>
    </message>
    <message>
        <source>Как часто дождь будет идти</source>
        <translation>Jak często ma padać deszcz</translation>
    </message>
    <message>
        <source>Продолжительность дождя</source>
        <translation>Czas trwania deszczu</translation>
    </message>
    <message>
        <source>Варакушка</source>
        <translation>Podróżniczek</translation>
    </message>
    <message>
        <source>Дрозд певчий</source>
        <translation>Śpiewak</translation>
    </message>
    <message>
        <source>Дрозд черный</source>
        <translation>Kos</translation>
    </message>
    <message>
        <source>Жаворонок</source>
        <translation>Skowronek</translation>
    </message>
    <message>
        <source>Зарянка</source>
        <translation>Rudzik</translation>
    </message>
    <message>
        <source>Зяблик</source>
        <translation>Zięba</translation>
    </message>
    <message>
        <source>Камышовка</source>
        <translation>Trzcinniczek</translation>
    </message>
    <message>
        <source>Коноплянка</source>
        <translation>Makolągwa</translation>
    </message>
    <message>
        <source>Овсянка</source>
        <translation>Trznadel</translation>
    </message>
    <message>
        <source>Славка садовая</source>
        <translation>Gajówka</translation>
    </message>
    <message>
        <source>Славка черноголовка</source>
        <translation>Kapturka</translation>
    </message>
    <message>
        <source>Соловей</source>
        <translation>Słowik</translation>
    </message>
    <message>
        <source>Чиж</source>
        <translation>Czyż</translation>
    </message>
    <message>
        <source>Щегол</source>
        <translation>Szczygieł</translation>
    </message>
    <message>
        <source>Не корректная версия BASS.DLL</source>
        <translation>Nieprawidłowa wersja BASS.DLL</translation>
    </message>
    <message>
        <source>Ошибка инициализация аудио</source>
        <translation>Błąd inicjalizacji dźwięku</translation>
    </message>
    <message>
        <source>файл параметров не найден</source>
        <translation>Nie znaleziono pliku parametrów</translation>
    </message>
    <message>
        <source>файл параметров содержит ошибки</source>
        <translation>Plik parametrów zawiera błędy</translation>
    </message>
    <message>
        <source>Cannot create shell notification icon</source>
        <translation>Nie można utworzyć ikony w obszarze powiadomień</translation>
    </message>
    <message>
        <source>Тишина</source>
        <translation>Cisza</translation>
    </message>
    <message>
        <source>Не удается сохранить файл &quot;%1&quot;. %2</source>
        <translation>Nie można zapisać pliku „%1”. %2</translation>
    </message>
    <message>
        <source>Дождь с грозой</source>
        <translation>Deszcz z burzą</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message>
        <source>Таймер сна: %1</source>
        <translation>Wyłącznik: %1</translation>
    </message>
    <message>
        <source>%1 секунд</source>
        <translation>%1 sekund</translation>
    </message>
    <message>
        <source>1 минута</source>
        <translation>1 minuta</translation>
    </message>
    <message>
        <source>%1 часа</source>
        <translation>%1 godziny</translation>
    </message>
    <message>
        <source>%1 минут</source>
        <translation>%1 minut</translation>
    </message>
    <message>
        <source>Затухание</source>
        <translation>Wyciszanie</translation>
    </message>
    <message>
        <source>В конце</source>
        <translation>Na końcu</translation>
    </message>
    <message>
        <source>остановить звуки</source>
        <translation>zatrzymać dźwięki</translation>
    </message>
    <message>
        <source>закрыть программу</source>
        <translation>zamknąć program</translation>
    </message>
    <message>
        <source>Отменить таймер</source>
        <translation>Anuluj wyłącznik</translation>
    </message>
    <message>
        <source>Таймер сна</source>
        <translation>Wyłącznik</translation>
    </message>
</context>
<context>
    <name>ui::MainWindow</name>
    <message>
        <source>Громкость: %1</source>
        <translation>Głośność: %1</translation>
    </message>
    <message>
        <source>дополнительные птицы</source>
        <translation>dodatkowe ptaki</translation>
    </message>
    <message>
        <source>Дополнительные птицы</source>
        <translation>Dodatkowe ptaki</translation>
    </message>
    <message>
        <source>Как часто: %1</source>
        <translation>Jak często: %1</translation>
    </message>
    <message>
        <source>Поет первым голосом</source>
        <translation>Pierwszy głos ptaków śpiewających</translation>
    </message>
    <message>
        <source>Поет вторым голосом</source>
        <translation>Drugi głos ptaków śpiewających</translation>
    </message>
    <message>
        <source>Запись ручья</source>
        <translation>Nagranie strumyka</translation>
    </message>
    <message>
        <source>Запись птиц вдали</source>
        <translation>Nagranie ptaków w oddali</translation>
    </message>
    <message>
        <source>Как поют певчие птицы</source>
        <translation>Jak śpiewają ptaki śpiewające</translation>
    </message>
    <message>
        <source>Сколько идет дождь</source>
        <translation>Jak długo pada deszcz</translation>
    </message>
    <message>
        <source>Установить продолжительность</source>
        <translation>Ustaw czas trwania</translation>
    </message>
    <message>
        <source>Восстановить настройки по умолчанию</source>
        <translation>Przywróć ustawienia domyślne</translation>
    </message>
</context>
<context>
    <name>ui::TrayIcon</name>
    <message>
        <source>Показать окно настроек</source>
        <translation>Pokaż okno ustawień</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Zakończ</translation>
    </message>
</context>
</TS>
