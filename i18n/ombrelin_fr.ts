<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>после %1 нужно значение</source>
        <translation>%1 demande une valeur</translation>
    </message>
    <message>
        <source>параметр %1 указан дважды</source>
        <translation>option %1 donnée deux fois</translation>
    </message>
    <message>
        <source>неверная длительность «%1»: пишите, например, 90s, 45m или 1h30m</source>
        <translation>durée « %1 » invalide : écrivez par exemple 90s, 45m ou 1h30m</translation>
    </message>
    <message>
        <source>таймер «%1» длиннее 24 часов</source>
        <translation>minuterie « %1 » plus longue que 24 heures</translation>
    </message>
    <message>
        <source>затухание «%1» должно быть от 10 секунд до 60 минут</source>
        <translation>le fondu « %1 » doit durer de 10 secondes à 60 minutes</translation>
    </message>
    <message>
        <source>после --then ожидается stop или quit, а не «%1»</source>
        <translation>--then attend stop ou quit, pas « %1 »</translation>
    </message>
    <message>
        <source>лишнее слово «%1»</source>
        <translation>mot en trop « %1 »</translation>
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
        <translation>Utilisation: ombrelin [OPTIONS]
Sons de la forêt : ruisseau, oiseaux, insectes et pluie.

  --timer DURÉE     minuterie de sommeil : en DURÉE, le son s’éteint doucement
  --timer off       annuler la minuterie
  --fade DURÉE      durée du fondu à la fin de la minuterie,
                    de 10s à 60m (par défaut 10m ou toute la minuterie)
  --then stop       arrêter les sons à la fin de la minuterie (par défaut)
  --then quit       fermer le programme à la fin de la minuterie
  --toggle          couper ou rétablir le son, comme un clic sur l’icône
  --show            afficher la fenêtre des réglages
  --quit            fermer le programme en enregistrant les réglages
  --help            afficher cette aide et quitter
  --version         afficher la version et quitter

La DURÉE s’écrit ainsi : 90s, 45m, 2h, 1h30m.
Si le programme tourne déjà, les options lui sont transmises et cette copie s’arrête aussitôt.
</translation>
    </message>
    <message>
        <source>Справка: ombrelin --help</source>
        <translation>Aide : ombrelin --help</translation>
    </message>
    <message>
        <source>программа уже запущена, но не отвечает: %1</source>
        <translation>le programme est déjà lancé mais ne répond pas : %1</translation>
    </message>
    <message>
        <source>нет шины сеанса D-Bus</source>
        <translation>pas de bus de session D-Bus</translation>
    </message>
    <message>
        <source>её имя %1 не появилось на шине</source>
        <translation>son nom %1 n&apos;est pas apparu sur le bus</translation>
    </message>
</context>
<context>
    <name>Ombrelin</name>
    <message>
        <source>Ручей</source>
        <translation>Ruisseau</translation>
    </message>
    <message>
        <source>Птицы вдали</source>
        <translation>Oiseaux au loin</translation>
    </message>
    <message>
        <source>Певчие птицы</source>
        <translation>Passereaux</translation>
    </message>
    <message>
        <source>Насекомые</source>
        <translation>Insectes</translation>
    </message>
    <message>
        <source>+птицы</source>
        <translation>+oiseaux</translation>
    </message>
    <message>
        <source>Дождь</source>
        <translation>Pluie</translation>
    </message>
    <message>
        <source>с грозой</source>
        <translation>orage</translation>
    </message>
    <message>
        <source>Включить звук</source>
        <translation>Son activé</translation>
    </message>
    <message>
        <source>ручей 1</source>
        <translation>ruisseau 1</translation>
    </message>
    <message>
        <source>ручей 2</source>
        <translation>ruisseau 2</translation>
    </message>
    <message>
        <source>птицы 1</source>
        <translation>oiseaux 1</translation>
    </message>
    <message>
        <source>птицы 2</source>
        <translation>oiseaux 2</translation>
    </message>
    <message>
        <source>соло</source>
        <translation>solo</translation>
    </message>
    <message>
        <source>дуэтом</source>
        <translation>en duo</translation>
    </message>
    <message>
        <source>12 мин</source>
        <translation>12 min</translation>
    </message>
    <message>
        <source>установить</source>
        <translation>définir</translation>
    </message>
    <message>
        <source>Дождя!</source>
        <translation>Qu’il pleuve&#xa0;!</translation>
    </message>
    <message>
        <source>Хватит дождя!</source>
        <translation>Assez de pluie&#xa0;!</translation>
    </message>
    <message>
        <source>Громкость</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Поет</source>
        <translation>Chant</translation>
    </message>
    <message>
        <source>и</source>
        <translation>et</translation>
    </message>
    <message>
        <source>Общий регулятор звука</source>
        <translation>Volume général</translation>
    </message>
    <message>
        <source>2-7 секунд</source>
        <translation>2-7 secondes</translation>
    </message>
    <message>
        <source>10-20 секунд</source>
        <translation>10-20 secondes</translation>
    </message>
    <message>
        <source>20-70 секунд</source>
        <translation>20-70 secondes</translation>
    </message>
    <message>
        <source>70-140 секунд</source>
        <translation>70-140 secondes</translation>
    </message>
    <message>
        <source>200-300 секунд</source>
        <translation>200-300 secondes</translation>
    </message>
    <message>
        <source>раз в 30 минут</source>
        <translation>toutes les 30 min</translation>
    </message>
    <message>
        <source>раз в 60 минут</source>
        <translation>toutes les heures</translation>
    </message>
    <message>
        <source>раз в 90 минут</source>
        <translation>toutes les 90 min</translation>
    </message>
    <message>
        <source>раз в 120 минут</source>
        <translation>toutes les 2 h</translation>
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
        <translation>sans fin</translation>
    </message>
    <message>
        <source>Частота появления звуков</source>
        <translation>Fréquence des sons</translation>
    </message>
    <message>
        <source>Как часто дождь будет идти</source>
        <translation>Fréquence de la pluie</translation>
    </message>
    <message>
        <source>Продолжительность дождя</source>
        <translation>Durée de la pluie</translation>
    </message>
    <message>
        <source>Варакушка</source>
        <translation>Gorgebleue</translation>
    </message>
    <message>
        <source>Дрозд певчий</source>
        <translation>Grive musicienne</translation>
    </message>
    <message>
        <source>Дрозд черный</source>
        <translation>Merle noir</translation>
    </message>
    <message>
        <source>Жаворонок</source>
        <translation>Alouette des champs</translation>
    </message>
    <message>
        <source>Зарянка</source>
        <translation>Rougegorge</translation>
    </message>
    <message>
        <source>Зяблик</source>
        <translation>Pinson des arbres</translation>
    </message>
    <message>
        <source>Камышовка</source>
        <translation>Rousserolle effarvatte</translation>
    </message>
    <message>
        <source>Коноплянка</source>
        <translation>Linotte mélodieuse</translation>
    </message>
    <message>
        <source>Овсянка</source>
        <translation>Bruant jaune</translation>
    </message>
    <message>
        <source>Славка садовая</source>
        <translation>Fauvette des jardins</translation>
    </message>
    <message>
        <source>Славка черноголовка</source>
        <translation>Fauvette à tête noire</translation>
    </message>
    <message>
        <source>Соловей</source>
        <translation>Rossignol</translation>
    </message>
    <message>
        <source>Чиж</source>
        <translation>Tarin des aulnes</translation>
    </message>
    <message>
        <source>Щегол</source>
        <translation>Chardonneret</translation>
    </message>
    <message>
        <source>Не корректная версия BASS.DLL</source>
        <translation>Version de BASS.DLL incorrecte</translation>
    </message>
    <message>
        <source>Ошибка инициализация аудио</source>
        <translation>Erreur d’initialisation audio</translation>
    </message>
    <message>
        <source>файл параметров не найден</source>
        <translation>Fichier de paramètres introuvable</translation>
    </message>
    <message>
        <source>файл параметров содержит ошибки</source>
        <translation>Le fichier de paramètres contient des erreurs</translation>
    </message>
    <message>
        <source>Cannot create shell notification icon</source>
        <translation>Impossible de créer l’icône de la zone de notification</translation>
    </message>
    <message>
        <source>Тишина</source>
        <translation>Silence</translation>
    </message>
    <message>
        <source>Не удается сохранить файл &quot;%1&quot;. %2</source>
        <translation>Impossible d’enregistrer le fichier «&#xa0;%1&#xa0;». %2</translation>
    </message>
    <message>
        <source>Дождь с грозой</source>
        <translation>Pluie d’orage</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message>
        <source>Таймер сна: %1</source>
        <translation>Minuterie : %1</translation>
    </message>
    <message>
        <source>%1 секунд</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>1 минута</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>%1 часа</source>
        <translation>%1 heures</translation>
    </message>
    <message>
        <source>%1 минут</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>Затухание</source>
        <translation>Fondu</translation>
    </message>
    <message>
        <source>В конце</source>
        <translation>À la fin</translation>
    </message>
    <message>
        <source>остановить звуки</source>
        <translation>arrêter les sons</translation>
    </message>
    <message>
        <source>закрыть программу</source>
        <translation>fermer le programme</translation>
    </message>
    <message>
        <source>Отменить таймер</source>
        <translation>Annuler la minuterie</translation>
    </message>
    <message>
        <source>Таймер сна</source>
        <translation>Minuterie</translation>
    </message>
</context>
<context>
    <name>ui::MainWindow</name>
    <message>
        <source>Громкость: %1</source>
        <translation>Volume&#xa0;: %1</translation>
    </message>
    <message>
        <source>дополнительные птицы</source>
        <translation>oiseaux en plus</translation>
    </message>
    <message>
        <source>Дополнительные птицы</source>
        <translation>Oiseaux en plus</translation>
    </message>
    <message>
        <source>Как часто: %1</source>
        <translation>Fréquence&#xa0;: %1</translation>
    </message>
    <message>
        <source>Поет первым голосом</source>
        <translation>Première voix des passereaux</translation>
    </message>
    <message>
        <source>Поет вторым голосом</source>
        <translation>Seconde voix des passereaux</translation>
    </message>
    <message>
        <source>Запись ручья</source>
        <translation>Enregistrement du ruisseau</translation>
    </message>
    <message>
        <source>Запись птиц вдали</source>
        <translation>Enregistrement des oiseaux au loin</translation>
    </message>
    <message>
        <source>Как поют певчие птицы</source>
        <translation>Chant des passereaux</translation>
    </message>
    <message>
        <source>Сколько идет дождь</source>
        <translation>Combien de temps il pleut</translation>
    </message>
    <message>
        <source>Установить продолжительность</source>
        <translation>Définir la durée</translation>
    </message>
    <message>
        <source>Восстановить настройки по умолчанию</source>
        <translation>Rétablir les paramètres par défaut</translation>
    </message>
</context>
<context>
    <name>ui::TrayIcon</name>
    <message>
        <source>Показать окно настроек</source>
        <translation>Afficher la fenêtre des réglages</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Quitter</translation>
    </message>
</context>
</TS>
