<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>opção desconhecida %1</translation>
    </message>
    <message>
        <source>после %1 нужно значение</source>
        <translation>%1 precisa de um valor</translation>
    </message>
    <message>
        <source>параметр %1 указан дважды</source>
        <translation>opção %1 informada duas vezes</translation>
    </message>
    <message>
        <source>неверная длительность «%1»: пишите, например, 90s, 45m или 1h30m</source>
        <translation>duração “%1” inválida: escreva, por exemplo, 90s, 45m ou 1h30m</translation>
    </message>
    <message>
        <source>таймер «%1» длиннее 24 часов</source>
        <translation>o timer “%1” passa de 24 horas</translation>
    </message>
    <message>
        <source>затухание «%1» должно быть от 10 секунд до 60 минут</source>
        <translation>o esmaecimento “%1” deve durar de 10 segundos a 60 minutos</translation>
    </message>
    <message>
        <source>после --then ожидается stop или quit, а не «%1»</source>
        <translation>--then espera stop ou quit, não “%1”</translation>
    </message>
    <message>
        <source>лишнее слово «%1»</source>
        <translation>palavra sobrando “%1”</translation>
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
        <translation>Uso: ombrelin [OPÇÕES]
Sons da floresta: riacho, aves, insetos e chuva.

  --timer TEMPO     timer de sono: em TEMPO o som diminui aos poucos e para
  --timer off       cancelar o timer
  --fade TEMPO      duração do esmaecimento no fim do timer,
                    de 10s a 60m (padrão 10m ou o timer inteiro)
  --then stop       no fim do timer, parar os sons (padrão)
  --then quit       no fim do timer, fechar o programa
  --toggle          ligar ou desligar o som, como um clique no ícone
  --show            mostrar a janela de configurações
  --quit            fechar o programa salvando as configurações
  --help            mostrar esta ajuda e sair
  --version         mostrar a versão e sair

O TEMPO se escreve assim: 90s, 45m, 2h, 1h30m.
Se o programa já estiver aberto, as opções vão para ele e esta cópia termina na hora.
</translation>
    </message>
    <message>
        <source>Справка: ombrelin --help</source>
        <translation>Ajuda: ombrelin --help</translation>
    </message>
    <message>
        <source>программа уже запущена, но не отвечает: %1</source>
        <translation>o programa já está em execução, mas não responde: %1</translation>
    </message>
    <message>
        <source>нет шины сеанса D-Bus</source>
        <translation>não há barramento de sessão D-Bus</translation>
    </message>
    <message>
        <source>её имя %1 не появилось на шине</source>
        <translation>seu nome %1 não apareceu no barramento</translation>
    </message>
</context>
<context>
    <name>Ombrelin</name>
    <message>
        <source>Ручей</source>
        <translation>Riacho</translation>
    </message>
    <message>
        <source>Птицы вдали</source>
        <translation>Aves distantes</translation>
    </message>
    <message>
        <source>Певчие птицы</source>
        <translation>Aves canoras</translation>
    </message>
    <message>
        <source>Насекомые</source>
        <translation>Insetos</translation>
    </message>
    <message>
        <source>+птицы</source>
        <translation>+aves</translation>
    </message>
    <message>
        <source>Дождь</source>
        <translation>Chuva</translation>
    </message>
    <message>
        <source>с грозой</source>
        <translation>trovões</translation>
    </message>
    <message>
        <source>Включить звук</source>
        <translation>Som ligado</translation>
    </message>
    <message>
        <source>ручей 1</source>
        <translation>riacho 1</translation>
    </message>
    <message>
        <source>ручей 2</source>
        <translation>riacho 2</translation>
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
        <translation>dueto</translation>
    </message>
    <message>
        <source>12 мин</source>
        <translation>12 min</translation>
    </message>
    <message>
        <source>установить</source>
        <translation>definir</translation>
    </message>
    <message>
        <source>Дождя!</source>
        <translation>Que chova!</translation>
    </message>
    <message>
        <source>Хватит дождя!</source>
        <translation>Chega de chuva!</translation>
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
        <translation>Volume geral</translation>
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
        <translation>a cada 30 min</translation>
    </message>
    <message>
        <source>раз в 60 минут</source>
        <translation>a cada 60 min</translation>
    </message>
    <message>
        <source>раз в 90 минут</source>
        <translation>a cada 90 min</translation>
    </message>
    <message>
        <source>раз в 120 минут</source>
        <translation>a cada 120 min</translation>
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
        <translation>sem fim</translation>
    </message>
    <message>
        <source>Частота появления звуков</source>
        <translation>Frequência dos sons</translation>
    </message>
    <message>
        <source>Как часто дождь будет идти</source>
        <translation>Frequência da chuva</translation>
    </message>
    <message>
        <source>Продолжительность дождя</source>
        <translation>Duração da chuva</translation>
    </message>
    <message>
        <source>Варакушка</source>
        <translation>Pisco-de-peito-azul</translation>
    </message>
    <message>
        <source>Дрозд певчий</source>
        <translation>Tordo-músico</translation>
    </message>
    <message>
        <source>Дрозд черный</source>
        <translation>Melro-preto</translation>
    </message>
    <message>
        <source>Жаворонок</source>
        <translation>Laverca</translation>
    </message>
    <message>
        <source>Зарянка</source>
        <translation>Pisco-de-peito-ruivo</translation>
    </message>
    <message>
        <source>Зяблик</source>
        <translation>Tentilhão</translation>
    </message>
    <message>
        <source>Камышовка</source>
        <translation>Rouxinol-dos-caniços</translation>
    </message>
    <message>
        <source>Коноплянка</source>
        <translation>Pintarroxo</translation>
    </message>
    <message>
        <source>Овсянка</source>
        <translation>Escrevedeira-amarela</translation>
    </message>
    <message>
        <source>Славка садовая</source>
        <translation>Felosa-das-figueiras</translation>
    </message>
    <message>
        <source>Славка черноголовка</source>
        <translation>Toutinegra-de-barrete</translation>
    </message>
    <message>
        <source>Соловей</source>
        <translation>Rouxinol</translation>
    </message>
    <message>
        <source>Чиж</source>
        <translation>Lugre</translation>
    </message>
    <message>
        <source>Щегол</source>
        <translation>Pintassilgo</translation>
    </message>
    <message>
        <source>Не корректная версия BASS.DLL</source>
        <translation>Versão incorreta do BASS.DLL</translation>
    </message>
    <message>
        <source>Ошибка инициализация аудио</source>
        <translation>Erro ao inicializar o áudio</translation>
    </message>
    <message>
        <source>файл параметров не найден</source>
        <translation>Arquivo de parâmetros não encontrado</translation>
    </message>
    <message>
        <source>файл параметров содержит ошибки</source>
        <translation>O arquivo de parâmetros contém erros</translation>
    </message>
    <message>
        <source>Cannot create shell notification icon</source>
        <translation>Não foi possível criar o ícone na área de notificação</translation>
    </message>
    <message>
        <source>Тишина</source>
        <translation>Silêncio</translation>
    </message>
    <message>
        <source>Не удается сохранить файл &quot;%1&quot;. %2</source>
        <translation>Não foi possível salvar o arquivo &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Дождь с грозой</source>
        <translation>Chuva com trovoada</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message>
        <source>Таймер сна: %1</source>
        <translation>Timer de sono: %1</translation>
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
        <translation>Esmaecimento</translation>
    </message>
    <message>
        <source>В конце</source>
        <translation>No final</translation>
    </message>
    <message>
        <source>остановить звуки</source>
        <translation>parar os sons</translation>
    </message>
    <message>
        <source>закрыть программу</source>
        <translation>fechar o programa</translation>
    </message>
    <message>
        <source>Отменить таймер</source>
        <translation>Cancelar timer</translation>
    </message>
    <message>
        <source>Таймер сна</source>
        <translation>Timer de sono</translation>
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
        <translation>aves extras</translation>
    </message>
    <message>
        <source>Дополнительные птицы</source>
        <translation>Aves extras</translation>
    </message>
    <message>
        <source>Как часто: %1</source>
        <translation>Frequência: %1</translation>
    </message>
    <message>
        <source>Поет первым голосом</source>
        <translation>Primeira voz das aves canoras</translation>
    </message>
    <message>
        <source>Поет вторым голосом</source>
        <translation>Segunda voz das aves canoras</translation>
    </message>
    <message>
        <source>Запись ручья</source>
        <translation>Gravação do riacho</translation>
    </message>
    <message>
        <source>Запись птиц вдали</source>
        <translation>Gravação das aves distantes</translation>
    </message>
    <message>
        <source>Как поют певчие птицы</source>
        <translation>Como as aves canoras cantam</translation>
    </message>
    <message>
        <source>Сколько идет дождь</source>
        <translation>Quanto tempo chove</translation>
    </message>
    <message>
        <source>Установить продолжительность</source>
        <translation>Definir a duração</translation>
    </message>
    <message>
        <source>Восстановить настройки по умолчанию</source>
        <translation>Restaurar as configurações padrão</translation>
    </message>
</context>
<context>
    <name>ui::TrayIcon</name>
    <message>
        <source>Показать окно настроек</source>
        <translation>Mostrar a janela de configurações</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Sair</translation>
    </message>
</context>
</TS>
