<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>opción desconocida %1</translation>
    </message>
    <message>
        <source>после %1 нужно значение</source>
        <translation>%1 necesita un valor</translation>
    </message>
    <message>
        <source>параметр %1 указан дважды</source>
        <translation>opción %1 indicada dos veces</translation>
    </message>
    <message>
        <source>неверная длительность «%1»: пишите, например, 90s, 45m или 1h30m</source>
        <translation>duración «%1» no válida: escriba, por ejemplo, 90s, 45m o 1h30m</translation>
    </message>
    <message>
        <source>таймер «%1» длиннее 24 часов</source>
        <translation>el temporizador «%1» supera las 24 horas</translation>
    </message>
    <message>
        <source>затухание «%1» должно быть от 10 секунд до 60 минут</source>
        <translation>el desvanecimiento «%1» debe durar entre 10 segundos y 60 minutos</translation>
    </message>
    <message>
        <source>после --then ожидается stop или quit, а не «%1»</source>
        <translation>--then espera stop o quit, no «%1»</translation>
    </message>
    <message>
        <source>лишнее слово «%1»</source>
        <translation>palabra sobrante «%1»</translation>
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
        <translation>Uso: ombrelin [OPCIONES]
Sonidos del bosque: arroyo, aves, insectos y lluvia.

  --timer TIEMPO    temporizador: en TIEMPO el sonido se apaga poco a poco
  --timer off       cancelar el temporizador
  --fade TIEMPO     duración del desvanecimiento al final,
                    de 10s a 60m (por omisión 10m o todo el temporizador)
  --then stop       al final del temporizador, detener los sonidos (por omisión)
  --then quit       al final del temporizador, cerrar el programa
  --toggle          activar o silenciar el sonido, como un clic en el icono
  --show            mostrar la ventana de ajustes
  --quit            cerrar el programa guardando los ajustes
  --help            mostrar esta ayuda y salir
  --version         mostrar la versión y salir

El TIEMPO se escribe así: 90s, 45m, 2h, 1h30m.
Si el programa ya está en marcha, las opciones se le pasan y esta copia termina enseguida.
</translation>
    </message>
    <message>
        <source>Справка: ombrelin --help</source>
        <translation>Ayuda: ombrelin --help</translation>
    </message>
    <message>
        <source>программа уже запущена, но не отвечает: %1</source>
        <translation>el programa ya está en marcha pero no responde: %1</translation>
    </message>
    <message>
        <source>нет шины сеанса D-Bus</source>
        <translation>no hay bus de sesión D-Bus</translation>
    </message>
    <message>
        <source>её имя %1 не появилось на шине</source>
        <translation>su nombre %1 no apareció en el bus</translation>
    </message>
</context>
<context>
    <name>Ombrelin</name>
    <message>
        <source>Ручей</source>
        <translation>Arroyo</translation>
    </message>
    <message>
        <source>Птицы вдали</source>
        <translation>Aves lejanas</translation>
    </message>
    <message>
        <source>Певчие птицы</source>
        <translation>Aves canoras</translation>
    </message>
    <message>
        <source>Насекомые</source>
        <translation>Insectos</translation>
    </message>
    <message>
        <source>+птицы</source>
        <translation>+aves</translation>
    </message>
    <message>
        <source>Дождь</source>
        <translation>Lluvia</translation>
    </message>
    <message>
        <source>с грозой</source>
        <translation>truenos</translation>
    </message>
    <message>
        <source>Включить звук</source>
        <translation>Activar sonido</translation>
    </message>
    <message>
        <source>ручей 1</source>
        <translation>arroyo 1</translation>
    </message>
    <message>
        <source>ручей 2</source>
        <translation>arroyo 2</translation>
    </message>
    <message>
        <source>птицы 1</source>
        <translation>aves 1</translation>
    </message>
    <message>
        <source>птицы 2</source>
        <translation>aves 2</translation>
    </message>
    <message>
        <source>соло</source>
        <translation>solo</translation>
    </message>
    <message>
        <source>дуэтом</source>
        <translation>a dúo</translation>
    </message>
    <message>
        <source>12 мин</source>
        <translation>12 min</translation>
    </message>
    <message>
        <source>установить</source>
        <translation>elegir</translation>
    </message>
    <message>
        <source>Дождя!</source>
        <translation>¡Que llueva!</translation>
    </message>
    <message>
        <source>Хватит дождя!</source>
        <translation>¡Basta de lluvia!</translation>
    </message>
    <message>
        <source>Громкость</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Поет</source>
        <translation>Canta</translation>
    </message>
    <message>
        <source>и</source>
        <translation>y</translation>
    </message>
    <message>
        <source>Общий регулятор звука</source>
        <translation>Volumen general</translation>
    </message>
    <message>
        <source>2-7 секунд</source>
        <translation>2-7 segundos</translation>
    </message>
    <message>
        <source>10-20 секунд</source>
        <translation>10-20 segundos</translation>
    </message>
    <message>
        <source>20-70 секунд</source>
        <translation>20-70 segundos</translation>
    </message>
    <message>
        <source>70-140 секунд</source>
        <translation>70-140 segundos</translation>
    </message>
    <message>
        <source>200-300 секунд</source>
        <translation>200-300 segundos</translation>
    </message>
    <message>
        <source>раз в 30 минут</source>
        <translation>cada 30 min</translation>
    </message>
    <message>
        <source>раз в 60 минут</source>
        <translation>cada 60 min</translation>
    </message>
    <message>
        <source>раз в 90 минут</source>
        <translation>cada 90 min</translation>
    </message>
    <message>
        <source>раз в 120 минут</source>
        <translation>cada 120 min</translation>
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
        <translation>sin fin</translation>
    </message>
    <message>
        <source>Частота появления звуков</source>
        <translation>Frecuencia de los sonidos</translation>
    </message>
    <message>
        <source>Как часто дождь будет идти</source>
        <translation>Frecuencia de la lluvia</translation>
    </message>
    <message>
        <source>Продолжительность дождя</source>
        <translation>Duración de la lluvia</translation>
    </message>
    <message>
        <source>Варакушка</source>
        <translation>Pechiazul</translation>
    </message>
    <message>
        <source>Дрозд певчий</source>
        <translation>Zorzal común</translation>
    </message>
    <message>
        <source>Дрозд черный</source>
        <translation>Mirlo común</translation>
    </message>
    <message>
        <source>Жаворонок</source>
        <translation>Alondra común</translation>
    </message>
    <message>
        <source>Зарянка</source>
        <translation>Petirrojo</translation>
    </message>
    <message>
        <source>Зяблик</source>
        <translation>Pinzón vulgar</translation>
    </message>
    <message>
        <source>Камышовка</source>
        <translation>Carricero común</translation>
    </message>
    <message>
        <source>Коноплянка</source>
        <translation>Pardillo común</translation>
    </message>
    <message>
        <source>Овсянка</source>
        <translation>Escribano cerillo</translation>
    </message>
    <message>
        <source>Славка садовая</source>
        <translation>Curruca mosquitera</translation>
    </message>
    <message>
        <source>Славка черноголовка</source>
        <translation>Curruca capirotada</translation>
    </message>
    <message>
        <source>Соловей</source>
        <translation>Ruiseñor</translation>
    </message>
    <message>
        <source>Чиж</source>
        <translation>Lúgano</translation>
    </message>
    <message>
        <source>Щегол</source>
        <translation>Jilguero</translation>
    </message>
    <message>
        <source>Не корректная версия BASS.DLL</source>
        <translation>Versión incorrecta de BASS.DLL</translation>
    </message>
    <message>
        <source>Ошибка инициализация аудио</source>
        <translation>Error al inicializar el audio</translation>
    </message>
    <message>
        <source>файл параметров не найден</source>
        <translation>No se encontró el archivo de parámetros</translation>
    </message>
    <message>
        <source>файл параметров содержит ошибки</source>
        <translation>El archivo de parámetros contiene errores</translation>
    </message>
    <message>
        <source>Cannot create shell notification icon</source>
        <translation>No se puede crear el icono del área de notificación</translation>
    </message>
    <message>
        <source>Тишина</source>
        <translation>Silencio</translation>
    </message>
    <message>
        <source>Не удается сохранить файл &quot;%1&quot;. %2</source>
        <translation>No se puede guardar el archivo «%1». %2</translation>
    </message>
    <message>
        <source>Дождь с грозой</source>
        <translation>Lluvia con truenos</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message>
        <source>Таймер сна: %1</source>
        <translation>Temporizador: %1</translation>
    </message>
    <message>
        <source>%1 секунд</source>
        <translation>%1 segundos</translation>
    </message>
    <message>
        <source>1 минута</source>
        <translation>1 minuto</translation>
    </message>
    <message>
        <source>%1 часа</source>
        <translation>%1 horas</translation>
    </message>
    <message>
        <source>%1 минут</source>
        <translation>%1 minutos</translation>
    </message>
    <message>
        <source>Затухание</source>
        <translation>Desvanecimiento</translation>
    </message>
    <message>
        <source>В конце</source>
        <translation>Al final</translation>
    </message>
    <message>
        <source>остановить звуки</source>
        <translation>detener los sonidos</translation>
    </message>
    <message>
        <source>закрыть программу</source>
        <translation>cerrar el programa</translation>
    </message>
    <message>
        <source>Отменить таймер</source>
        <translation>Cancelar temporizador</translation>
    </message>
    <message>
        <source>Таймер сна</source>
        <translation>Temporizador</translation>
    </message>
</context>
<context>
    <name>ui::MainWindow</name>
    <message>
        <source>Громкость: %1</source>
        <translation>Volumen: %1</translation>
    </message>
    <message>
        <source>дополнительные птицы</source>
        <translation>aves adicionales</translation>
    </message>
    <message>
        <source>Дополнительные птицы</source>
        <translation>Aves adicionales</translation>
    </message>
    <message>
        <source>Как часто: %1</source>
        <translation>Frecuencia: %1</translation>
    </message>
    <message>
        <source>Поет первым голосом</source>
        <translation>Primera voz de las aves canoras</translation>
    </message>
    <message>
        <source>Поет вторым голосом</source>
        <translation>Segunda voz de las aves canoras</translation>
    </message>
    <message>
        <source>Запись ручья</source>
        <translation>Grabación del arroyo</translation>
    </message>
    <message>
        <source>Запись птиц вдали</source>
        <translation>Grabación de las aves lejanas</translation>
    </message>
    <message>
        <source>Как поют певчие птицы</source>
        <translation>Cómo cantan las aves canoras</translation>
    </message>
    <message>
        <source>Сколько идет дождь</source>
        <translation>Cuánto dura la lluvia</translation>
    </message>
    <message>
        <source>Установить продолжительность</source>
        <translation>Elegir la duración</translation>
    </message>
    <message>
        <source>Восстановить настройки по умолчанию</source>
        <translation>Restablecer la configuración predeterminada</translation>
    </message>
</context>
<context>
    <name>ui::TrayIcon</name>
    <message>
        <source>Показать окно настроек</source>
        <translation>Mostrar la ventana de ajustes</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Salir</translation>
    </message>
</context>
</TS>
