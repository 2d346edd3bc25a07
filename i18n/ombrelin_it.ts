<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>opzione sconosciuta %1</translation>
    </message>
    <message>
        <source>после %1 нужно значение</source>
        <translation>%1 richiede un valore</translation>
    </message>
    <message>
        <source>параметр %1 указан дважды</source>
        <translation>opzione %1 indicata due volte</translation>
    </message>
    <message>
        <source>неверная длительность «%1»: пишите, например, 90s, 45m или 1h30m</source>
        <translation>durata «%1» non valida: scrivere, per esempio, 90s, 45m o 1h30m</translation>
    </message>
    <message>
        <source>таймер «%1» длиннее 24 часов</source>
        <translation>il timer «%1» supera le 24 ore</translation>
    </message>
    <message>
        <source>затухание «%1» должно быть от 10 секунд до 60 минут</source>
        <translation>la dissolvenza «%1» deve durare da 10 secondi a 60 minuti</translation>
    </message>
    <message>
        <source>после --then ожидается stop или quit, а не «%1»</source>
        <translation>--then vuole stop o quit, non «%1»</translation>
    </message>
    <message>
        <source>лишнее слово «%1»</source>
        <translation>parola in più «%1»</translation>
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
        <translation>Uso: ombrelin [OPZIONI]
Suoni del bosco: ruscello, uccelli, insetti e pioggia.

  --timer DURATA    timer di spegnimento: in DURATA il suono sfuma e si ferma
  --timer off       annullare il timer
  --fade DURATA     durata della dissolvenza alla fine del timer,
                    da 10s a 60m (predefinita 10m o tutto il timer)
  --then stop       alla fine del timer fermare i suoni (predefinito)
  --then quit       alla fine del timer chiudere il programma
  --toggle          spegnere o riaccendere l’audio, come un clic sull’icona
  --show            mostrare la finestra delle impostazioni
  --quit            chiudere il programma salvando le impostazioni
  --help            mostrare questo aiuto e uscire
  --version         mostrare la versione e uscire

La DURATA si scrive così: 90s, 45m, 2h, 1h30m.
Se il programma è già in esecuzione, le opzioni passano a esso e questa copia termina subito.
</translation>
    </message>
    <message>
        <source>Справка: ombrelin --help</source>
        <translation>Aiuto: ombrelin --help</translation>
    </message>
    <message>
        <source>программа уже запущена, но не отвечает: %1</source>
        <translation>il programma è già in esecuzione ma non risponde: %1</translation>
    </message>
    <message>
        <source>нет шины сеанса D-Bus</source>
        <translation>nessun bus di sessione D-Bus</translation>
    </message>
    <message>
        <source>её имя %1 не появилось на шине</source>
        <translation>il suo nome %1 non è comparso sul bus</translation>
    </message>
</context>
<context>
    <name>Ombrelin</name>
    <message>
        <source>Ручей</source>
        <translation>Ruscello</translation>
    </message>
    <message>
        <source>Птицы вдали</source>
        <translation>Uccelli lontani</translation>
    </message>
    <message>
        <source>Певчие птицы</source>
        <translation>Uccelli canori</translation>
    </message>
    <message>
        <source>Насекомые</source>
        <translation>Insetti</translation>
    </message>
    <message>
        <source>+птицы</source>
        <translation>+uccelli</translation>
    </message>
    <message>
        <source>Дождь</source>
        <translation>Pioggia</translation>
    </message>
    <message>
        <source>с грозой</source>
        <translation>con tuoni</translation>
    </message>
    <message>
        <source>Включить звук</source>
        <translation>Audio attivo</translation>
    </message>
    <message>
        <source>ручей 1</source>
        <translation>ruscello 1</translation>
    </message>
    <message>
        <source>ручей 2</source>
        <translation>ruscello 2</translation>
    </message>
    <message>
        <source>птицы 1</source>
        <translation>uccelli 1</translation>
    </message>
    <message>
        <source>птицы 2</source>
        <translation>uccelli 2</translation>
    </message>
    <message>
        <source>соло</source>
        <translation>assolo</translation>
    </message>
    <message>
        <source>дуэтом</source>
        <translation>duetto</translation>
    </message>
    <message>
        <source>12 мин</source>
        <translation>12 min</translation>
    </message>
    <message>
        <source>установить</source>
        <translation>imposta</translation>
    </message>
    <message>
        <source>Дождя!</source>
        <translation>Che piova!</translation>
    </message>
    <message>
        <source>Хватит дождя!</source>
        <translation>Basta pioggia!</translation>
    </message>
    <message>
        <source>Громкость</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Поет</source>
        <translation>Canta</translation>
    </message>
    <message>
        <source>и</source>
        <translation>e</translation>
    </message>
    <message>
        <source>Общий регулятор звука</source>
        <translation>Volume generale</translation>
    </message>
    <message>
        <source>2-7 секунд</source>
        <translation>2-7 secondi</translation>
    </message>
    <message>
        <source>10-20 секунд</source>
        <translation>10-20 secondi</translation>
    </message>
    <message>
        <source>20-70 секунд</source>
        <translation>20-70 secondi</translation>
    </message>
    <message>
        <source>70-140 секунд</source>
        <translation>70-140 secondi</translation>
    </message>
    <message>
        <source>200-300 секунд</source>
        <translation>200-300 secondi</translation>
    </message>
    <message>
        <source>раз в 30 минут</source>
        <translation>ogni 30 minuti</translation>
    </message>
    <message>
        <source>раз в 60 минут</source>
        <translation>ogni 60 minuti</translation>
    </message>
    <message>
        <source>раз в 90 минут</source>
        <translation>ogni 90 minuti</translation>
    </message>
    <message>
        <source>раз в 120 минут</source>
        <translation>ogni 120 minuti</translation>
    </message>
    <message>
        <source>5-10 минут</source>
        <translation>5-10 minuti</translation>
    </message>
    <message>
        <source>10-15 минут</source>
        <translation>10-15 minuti</translation>
    </message>
    <message>
        <source>15-30 минут</source>
        <translation>15-30 minuti</translation>
    </message>
    <message>
        <source>30-60 минут</source>
        <translation>30-60 minuti</translation>
    </message>
    <message>
        <source>навсегда</source>
        <translation>senza fine</translation>
    </message>
    <message>
        <source>Частота появления звуков</source>
        <translation>Frequenza dei suoni</translation>
    </message>
    <message>
        <source>Как часто дождь будет идти</source>
        <translation>Frequenza della pioggia</translation>
    </message>
    <message>
        <source>Продолжительность дождя</source>
        <translation>Durata della pioggia</translation>
    </message>
    <message>
        <source>Варакушка</source>
        <translation>Pettazzurro</translation>
    </message>
    <message>
        <source>Дрозд певчий</source>
        <translation>Tordo bottaccio</translation>
    </message>
    <message>
        <source>Дрозд черный</source>
        <translation>Merlo</translation>
    </message>
    <message>
        <source>Жаворонок</source>
        <translation>Allodola</translation>
    </message>
    <message>
        <source>Зарянка</source>
        <translation>Pettirosso</translation>
    </message>
    <message>
        <source>Зяблик</source>
        <translation>Fringuello</translation>
    </message>
    <message>
        <source>Камышовка</source>
        <translation>Cannaiola</translation>
    </message>
    <message>
        <source>Коноплянка</source>
        <translation>Fanello</translation>
    </message>
    <message>
        <source>Овсянка</source>
        <translation>Zigolo giallo</translation>
    </message>
    <message>
        <source>Славка садовая</source>
        <translation>Beccafico</translation>
    </message>
    <message>
        <source>Славка черноголовка</source>
        <translation>Capinera</translation>
    </message>
    <message>
        <source>Соловей</source>
        <translation>Usignolo</translation>
    </message>
    <message>
        <source>Чиж</source>
        <translation>Lucherino</translation>
    </message>
    <message>
        <source>Щегол</source>
        <translation>Cardellino</translation>
    </message>
    <message>
        <source>Не корректная версия BASS.DLL</source>
        <translation>Versione di BASS.DLL non corretta</translation>
    </message>
    <message>
        <source>Ошибка инициализация аудио</source>
        <translation>Errore di inizializzazione dell’audio</translation>
    </message>
    <message>
        <source>файл параметров не найден</source>
        <translation>File dei parametri non trovato</translation>
    </message>
    <message>
        <source>файл параметров содержит ошибки</source>
        <translation>Il file dei parametri contiene errori</translation>
    </message>
    <message>
        <source>Cannot create shell notification icon</source>
        <translation>Impossibile creare l’icona nell’area di notifica</translation>
    </message>
    <message>
        <source>Тишина</source>
        <translation>Silenzio</translation>
    </message>
    <message>
        <source>Не удается сохранить файл &quot;%1&quot;. %2</source>
        <translation>Impossibile salvare il file «%1». %2</translation>
    </message>
    <message>
        <source>Дождь с грозой</source>
        <translation>Pioggia con tuoni</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message>
        <source>Таймер сна: %1</source>
        <translation>Timer sonno: %1</translation>
    </message>
    <message>
        <source>%1 секунд</source>
        <translation>%1 secondi</translation>
    </message>
    <message>
        <source>1 минута</source>
        <translation>1 minuto</translation>
    </message>
    <message>
        <source>%1 часа</source>
        <translation>%1 ore</translation>
    </message>
    <message>
        <source>%1 минут</source>
        <translation>%1 minuti</translation>
    </message>
    <message>
        <source>Затухание</source>
        <translation>Dissolvenza</translation>
    </message>
    <message>
        <source>В конце</source>
        <translation>Alla fine</translation>
    </message>
    <message>
        <source>остановить звуки</source>
        <translation>fermare i suoni</translation>
    </message>
    <message>
        <source>закрыть программу</source>
        <translation>chiudere il programma</translation>
    </message>
    <message>
        <source>Отменить таймер</source>
        <translation>Annulla timer</translation>
    </message>
    <message>
        <source>Таймер сна</source>
        <translation>Timer sonno</translation>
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
        <translation>uccelli aggiuntivi</translation>
    </message>
    <message>
        <source>Дополнительные птицы</source>
        <translation>Uccelli aggiuntivi</translation>
    </message>
    <message>
        <source>Как часто: %1</source>
        <translation>Frequenza: %1</translation>
    </message>
    <message>
        <source>Поет первым голосом</source>
        <translation>Prima voce degli uccelli canori</translation>
    </message>
    <message>
        <source>Поет вторым голосом</source>
        <translation>Seconda voce degli uccelli canori</translation>
    </message>
    <message>
        <source>Запись ручья</source>
        <translation>Registrazione del ruscello</translation>
    </message>
    <message>
        <source>Запись птиц вдали</source>
        <translation>Registrazione degli uccelli lontani</translation>
    </message>
    <message>
        <source>Как поют певчие птицы</source>
        <translation>Come cantano gli uccelli canori</translation>
    </message>
    <message>
        <source>Сколько идет дождь</source>
        <translation>Quanto dura la pioggia</translation>
    </message>
    <message>
        <source>Установить продолжительность</source>
        <translation>Imposta la durata</translation>
    </message>
    <message>
        <source>Восстановить настройки по умолчанию</source>
        <translation>Ripristina le impostazioni predefinite</translation>
    </message>
</context>
<context>
    <name>ui::TrayIcon</name>
    <message>
        <source>Показать окно настроек</source>
        <translation>Mostra la finestra delle impostazioni</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Esci</translation>
    </message>
</context>
</TS>
