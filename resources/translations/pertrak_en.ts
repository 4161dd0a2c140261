<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>ConnectorTableDialog</name>
    <message>
        <source>Таблица соединений</source>
        <translation>Connector table</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Title (Russian)</translation>
    </message>
    <message>
        <source>Где (швы / концы)</source>
        <translation>Where (seams / ends)</translation>
    </message>
    <message>
        <source>Первая копия, мм</source>
        <translation>First strip, mm</translation>
    </message>
    <message>
        <source>Сгибы на ней, мм</source>
        <translation>Folds on it, mm</translation>
    </message>
    <message>
        <source>Вторая копия, мм</source>
        <translation>Second strip, mm</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Удалить строку</source>
        <translation>Delete row</translation>
    </message>
    <message>
        <source>Начальные значения — ориентировочные: сверьте их с принятыми в цехе. Сгибы — расстояния от кромки через пробел; у соединений концов вторая копия пуста.</source>
        <translation>The starting values are a guide: check them against your shop&apos;s. Folds are distances from the edge, separated by spaces; an end connector&apos;s second strip is empty.</translation>
    </message>
    <message>
        <source>швы</source>
        <translation>seams</translation>
    </message>
    <message>
        <source>концы</source>
        <translation>ends</translation>
    </message>
    <message>
        <source>Таблица не принята: </source>
        <translation>Table not accepted: </translation>
    </message>
    <message>
        <source>соединение «%1» не подходит: %2</source>
        <translation>connector &quot;%1&quot; does not fit: %2</translation>
    </message>
    <message>
        <source>папка настроек не найдена (не заданы XDG_CONFIG_HOME и HOME)</source>
        <translation>settings folder not found (neither XDG_CONFIG_HOME nor HOME is set)</translation>
    </message>
</context>
<context>
    <name>FieldEdit</name>
    <message>
        <source>%1 — %2, мм; %3</source>
        <translation>%1 — %2, mm; %3</translation>
    </message>
    <message>
        <source>%1 — %2, дюйм; %3</source>
        <translation>%1 — %2, in; %3</translation>
    </message>
</context>
<context>
    <name>FittingPanel</name>
    <message>
        <source>&amp;Новый расчет</source>
        <translation>&amp;New calculation</translation>
    </message>
    <message>
        <source>Расчет появится после нажатия «Рассчитать развертку».</source>
        <translation>The calculation appears after you press &quot;Calculate pattern&quot;.</translation>
    </message>
</context>
<context>
    <name>FittingSchematic</name>
    <message>
        <source>«%1»: </source>
        <translation>&quot;%1&quot;: </translation>
    </message>
    <message>
        <source>Показан прежний чертеж. </source>
        <translation>Showing the previous drawing. </translation>
    </message>
    <message>
        <source>Чертежа нет. </source>
        <translation>No drawing. </translation>
    </message>
    <message>
        <source>Схема появится, когда размеры будут введены.</source>
        <translation>The schematic appears once the sizes are entered.</translation>
    </message>
</context>
<context>
    <name>JobActions</name>
    <message>
        <source>Открыть задание</source>
        <translation>Open job</translation>
    </message>
    <message>
        <source>%1: такой детали в программе нет</source>
        <translation>%1: the program has no such fitting</translation>
    </message>
    <message>
        <source>%1: сечение «%2» не читается</source>
        <translation>%1: section &quot;%2&quot; does not read</translation>
    </message>
</context>
<context>
    <name>JobKeeper</name>
    <message>
        <source>Задания Pertrak (*.pertrak-job)</source>
        <translation>Pertrak jobs (*.pertrak-job)</translation>
    </message>
    <message>
        <source>Сохранить задание</source>
        <translation>Save job</translation>
    </message>
    <message>
        <source>Новое задание не сохранено.</source>
        <translation>The new job is not saved.</translation>
    </message>
    <message>
        <source>Задание «%1» изменено.</source>
        <translation>Job &quot;%1&quot; has changed.</translation>
    </message>
    <message>
        <source>Сохранить изменения?<byte value="xd"/></source>
        <translation>Save changes?<byte value="xd"/></translation>
    </message>
    <message>
        <source>Новое задание, не сохранено</source>
        <translation>New job, not saved</translation>
    </message>
    <message>
        <source>Новое задание</source>
        <translation>New job</translation>
    </message>
    <message>
        <source>Задание: %1%2</source>
        <translation>Job: %1%2</translation>
    </message>
    <message>
        <source> — изменено *</source>
        <translation> — changed *</translation>
    </message>
</context>
<context>
    <name>MarkingTableView</name>
    <message>
        <source>Деталь</source>
        <translation>Piece</translation>
    </message>
    <message>
        <source>Сгиб или контроль</source>
        <translation>Fold or check</translation>
    </message>
    <message>
        <source>Точки</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Номер шага в порядке разметки; сортировка по нему возвращает этот порядок</source>
        <translation>Step number in marking order; sorting by it brings that order back</translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>Действие не выполнено: причина названа выше.</source>
        <translation>Not done: the reason is given above.</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Непредвиденная ошибка.</source>
        <translation>Unexpected error.</translation>
    </message>
    <message>
        <source>Расчет недоступен: в текущей папке нет файла Kiv_ini.txt.
Его первая строка — режим объектной привязки AutoCAD, который
восстанавливают файлы развертки (например, 4133). Создайте файл
и запустите программу снова.</source>
        <translation>Calculation is off: there is no Kiv_ini.txt in the current folder.
Its first line is the AutoCAD object snap mode that
the pattern files restore (for example, 4133). Create the file
and start the program again.</translation>
    </message>
    <message>
        <source>Не найден файл Kiv_ini.txt!<byte value="xd"/>Еще раз прочтите пункт 4а)<byte value="xd"/>описания работы программы.</source>
        <translation>File Kiv_ini.txt not found!<byte value="xd"/>Please read item 4a)<byte value="xd"/>of the program&apos;s description again.</translation>
    </message>
</context>
<context>
    <name>ParameterForm</name>
    <message>
        <source>фдвпср</source>
        <translation>fivohc</translation>
    </message>
    <message>
        <source>
Допустимо: </source>
        <translation>
Allowed: </translation>
    </message>
    <message>
        <source>«%1» (нет в списке)</source>
        <translation>&quot;%1&quot; (not in the list)</translation>
    </message>
    <message>
        <source>&amp;Рассчитать развертку</source>
        <translation>&amp;Calculate pattern</translation>
    </message>
</context>
<context>
    <name>PatternView</name>
    <message>
        <source>Показать все</source>
        <translation>Fit all</translation>
    </message>
    <message>
        <source>Вся развертка в окне (F)</source>
        <translation>The whole pattern in the window (F)</translation>
    </message>
    <message>
        <source>Точка %1</source>
        <translation>Point %1</translation>
    </message>
    <message>
        <source>%1: %2 мм</source>
        <translation>%1: %2 mm</translation>
    </message>
    <message>
        <source>Кромка</source>
        <translation>Edge</translation>
    </message>
    <message>
        <source>Линия сгиба</source>
        <translation>Fold line</translation>
    </message>
    <message>
        <source>Контрольный размер</source>
        <translation>Check dimension</translation>
    </message>
    <message>
        <source>Линия вальцовки</source>
        <translation>Roll line</translation>
    </message>
    <message>
        <source>Линия разметки</source>
        <translation>Marking line</translation>
    </message>
    <message>
        <source>Развертка в масштабе появится после расчета.</source>
        <translation>The pattern to scale appears after the calculation.</translation>
    </message>
    <message>
        <source> мм</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>%1 мм</source>
        <translation>%1 mm</translation>
    </message>
</context>
<context>
    <name>PieceView3D</name>
    <message>
        <source>Вид перехода появится, когда размеры пройдут проверку.</source>
        <translation>The 3D view appears once the sizes pass the checks.</translation>
    </message>
    <message>
        <source>Размеры не проходят проверку: показан прежний переход.</source>
        <translation>The sizes do not pass the checks: showing the previous piece.</translation>
    </message>
</context>
<context>
    <name>RectResult</name>
    <message>
        <source>Деталей: %1 (шов %2)</source>
        <translation>Pieces: %1 (seam %2)</translation>
    </message>
    <message>
        <source>Заготовки, мм:</source>
        <translation>Blanks, mm:</translation>
    </message>
    <message>
        <source>Заготовки:</source>
        <translation>Blanks:</translation>
    </message>
</context>
<context>
    <name>ResultFiles</name>
    <message>
        <source>Шаблон 1:1 занял бы не менее %1 страниц A4, больше предела в %2 страниц. Сохраните развертку в DXF или SVG.</source>
        <translation>A 1:1 template would take at least %1 A4 pages, more than the limit of %2 pages. Save the pattern as DXF or SVG.</translation>
    </message>
    <message>
        <source>Файл «%1» не записан: %2</source>
        <translation>File &quot;%1&quot; not written: %2</translation>
    </message>
    <message>
        <source>Сохранить развертку в DXF</source>
        <translation>Save pattern as DXF</translation>
    </message>
    <message>
        <source>Сохранить развертку в SVG</source>
        <translation>Save pattern as SVG</translation>
    </message>
    <message>
        <source>Сохранить шаблон 1:1 в PDF</source>
        <translation>Save 1:1 template as PDF</translation>
    </message>
    <message>
        <source>Печать не удалась</source>
        <translation>Printing failed</translation>
    </message>
    <message>
        <source>CSV: разделитель — запятая, десятичная точка (*.csv)</source>
        <translation>CSV: comma separator, decimal point (*.csv)</translation>
    </message>
    <message>
        <source>CSV для таблиц на русском (Excel, LibreOffice): разделитель — точка с запятой, десятичная запятая (*.csv)</source>
        <translation>CSV for Russian spreadsheets (Excel, LibreOffice): semicolon separator, decimal comma (*.csv)</translation>
    </message>
    <message>
        <source>Сохранить таблицу разметки</source>
        <translation>Save marking table</translation>
    </message>
</context>
<context>
    <name>ShopOptionsDialog</name>
    <message>
        <source> мм</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Параметры раскроя</source>
        <translation>Cutting options</translation>
    </message>
    <message>
        <source>с припуском на толщину (как прежде)</source>
        <translation>with the thickness allowance (as before)</translation>
    </message>
    <message>
        <source>наружные</source>
        <translation>outside</translation>
    </message>
    <message>
        <source>внутренние</source>
        <translation>inside</translation>
    </message>
    <message>
        <source>по средней линии</source>
        <translation>on the centreline</translation>
    </message>
    <message>
        <source>как разложена</source>
        <translation>as laid out</translation>
    </message>
    <message>
        <source>наименьший прямоугольник</source>
        <translation>smallest rectangle</translation>
    </message>
    <message>
        <source>разместить на листе</source>
        <translation>place on a sheet</translation>
    </message>
    <message>
        <source>Таблица соединений...</source>
        <translation>Connector table...</translation>
    </message>
    <message>
        <source>Шов:</source>
        <translation>Seam:</translation>
    </message>
    <message>
        <source>Деталей:</source>
        <translation>Pieces:</translation>
    </message>
    <message>
        <source>Размеры сечений:</source>
        <translation>Section sizes:</translation>
    </message>
    <message>
        <source>Припуск на шов, первая кромка:</source>
        <translation>Seam allowance, first edge:</translation>
    </message>
    <message>
        <source>Припуск на шов, вторая кромка:</source>
        <translation>Seam allowance, second edge:</translation>
    </message>
    <message>
        <source>Припуск по низу:</source>
        <translation>Bottom allowance:</translation>
    </message>
    <message>
        <source>Припуск по верху:</source>
        <translation>Top allowance:</translation>
    </message>
    <message>
        <source>Соединение шва:</source>
        <translation>Seam connector:</translation>
    </message>
    <message>
        <source>Соединение низа:</source>
        <translation>Bottom connector:</translation>
    </message>
    <message>
        <source>Соединение верха:</source>
        <translation>Top connector:</translation>
    </message>
    <message>
        <source>Таблица соединений из папки настроек не читается, предложены исходные: </source>
        <translation>The connector table in the settings folder does not read; the built-in one is offered: </translation>
    </message>
    <message>
        <source>Заготовка:</source>
        <translation>Blank:</translation>
    </message>
    <message>
        <source>Лист, ширина:</source>
        <translation>Sheet, width:</translation>
    </message>
    <message>
        <source>Лист, высота:</source>
        <translation>Sheet, height:</translation>
    </message>
    <message>
        <source>нет: припуск по ширине</source>
        <translation>none: allowance by width</translation>
    </message>
    <message>
        <source>Таблица соединений</source>
        <translation>Connector table</translation>
    </message>
    <message>
        <source>Таблица принята для этого расчета, но не сохранена: </source>
        <translation>The table is taken for this calculation but not saved: </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Введите размеры перехода в мм (десятичный разделитель ТОЧКА) :</source>
        <translation>Enter the transition&apos;s sizes in mm (decimal separator: POINT):</translation>
    </message>
    <message>
        <source>Pertrak — программа проекта Pertrak</source>
        <translation>Pertrak — a program of the Pertrak project</translation>
    </message>
    <message>
        <source>Рассчитать развертку</source>
        <translation>Calculate pattern</translation>
    </message>
    <message>
        <source>Новый расчет развертки</source>
        <translation>New pattern calculation</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Файл развертки &quot;по точкам&quot;</source>
        <translation>Pattern file &quot;by points&quot;</translation>
    </message>
    <message>
        <source>Введите размеры перехода в дюймах (12.5, 12-1/2, 5&apos;10 3/16&quot;) :</source>
        <translation>Enter the transition&apos;s sizes in inches (12.5, 12-1/2, 5&apos;10 3/16&quot;):</translation>
    </message>
</context>
<context>
    <name>WindowControl</name>
    <message>
        <source>Файл «%1» не записан: %2</source>
        <translation>File &quot;%1&quot; not written: %2</translation>
    </message>
    <message>
        <source>Файл  &quot;%1&quot;</source>
        <translation>File  &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Сохранить карту разметки</source>
        <translation>Save marking card</translation>
    </message>
    <message>
        <source>   |   Расчет недоступен: нет файла Kiv_ini.txt в текущей папке (первая строка — режим привязки AutoCAD, например 4133).</source>
        <translation>   |   Calculation is off: no Kiv_ini.txt in the current folder (its first line is the AutoCAD snap mode, for example 4133).</translation>
    </message>
    <message>
        <source>Поле %1 (%2).</source>
        <translation>Field %1 (%2).</translation>
    </message>
</context>
<context>
    <name>WindowDialogs</name>
    <message>
        <source>Шаблон 1:1 по листам A4</source>
        <translation>1:1 template on A4 sheets</translation>
    </message>
    <message>
        <source>Общий вид на одном листе</source>
        <translation>General view on one sheet</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Что напечатать:</source>
        <translation>What to print:</translation>
    </message>
    <message>
        <source>Описание программы</source>
        <translation>Program description</translation>
    </message>
</context>
<context>
    <name>WindowFrame</name>
    <message>
        <source>Расчет появится после нажатия «Рассчитать развертку».</source>
        <translation>The calculation appears after you press &quot;Calculate pattern&quot;.</translation>
    </message>
    <message>
        <source>Таблица разметки</source>
        <translation>Marking table</translation>
    </message>
    <message>
        <source>Расчет</source>
        <translation>Calculation</translation>
    </message>
</context>
<context>
    <name>WindowMenus</name>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Новое задание</source>
        <translation>New job</translation>
    </message>
    <message>
        <source>Открыть задание...</source>
        <translation>Open job...</translation>
    </message>
    <message>
        <source>Сохранить задание...</source>
        <translation>Save job...</translation>
    </message>
    <message>
        <source>Последние задания</source>
        <translation>Recent jobs</translation>
    </message>
    <message>
        <source>Сохранить развертку в DXF...</source>
        <translation>Save pattern as DXF...</translation>
    </message>
    <message>
        <source>Сохранить развертку в SVG...</source>
        <translation>Save pattern as SVG...</translation>
    </message>
    <message>
        <source>Сохранить шаблон 1:1 в PDF...</source>
        <translation>Save 1:1 template as PDF...</translation>
    </message>
    <message>
        <source>Сохранить таблицу разметки в CSV...</source>
        <translation>Save marking table as CSV...</translation>
    </message>
    <message>
        <source>Карта разметки...</source>
        <translation>Marking card...</translation>
    </message>
    <message>
        <source>Печать...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>&amp;Деталь</source>
        <translation>F&amp;itting</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Схема развертки</source>
        <translation>Pattern schematic</translation>
    </message>
    <message>
        <source>Развертка в масштабе</source>
        <translation>Pattern to scale</translation>
    </message>
    <message>
        <source>Переход в пространстве</source>
        <translation>Transition in 3D</translation>
    </message>
    <message>
        <source>Углы сгибов и контрольные размеры</source>
        <translation>Fold angles and check dimensions</translation>
    </message>
    <message>
        <source>Контрольные размеры на чертеже</source>
        <translation>Check dimensions on the drawing</translation>
    </message>
    <message>
        <source>Язык / Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>&amp;Параметры</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Шов, детали, припуски...</source>
        <translation>Seam, pieces, allowances...</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Описание программы</source>
        <translation>Program description</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Pertrak<byte value="xd"/>Развертка косого перехода с прямоугольного сечения на прямоугольное<byte value="xd"/>и перехода между любыми сечениями (прямоугольник, круг, овал).<byte value="xd"/><byte value="xd"/>Программа проекта Pertrak.<byte value="xd"/>Вопросы и замечания — в трекер задач проекта.<byte value="xd"/><byte value="xd"/>Все права на программу принадлежат проекту Pertrak.<byte value="xd"/>Программу можно использовать и распространять<byte value="xd"/>без изменений и без взимания платы.<byte value="xd"/>Программа предоставляется «как есть»: за ущерб от ее<byte value="xd"/>использования авторы ответственности не несут.</source>
        <translation>Pertrak<byte value="xd"/>Patterns for an offset rectangle-to-rectangle transition<byte value="xd"/>and for a transition between any sections (rectangle, circle, oval).<byte value="xd"/><byte value="xd"/>A program of the Pertrak project.<byte value="xd"/>Questions and remarks go to the project&apos;s tracker.<byte value="xd"/><byte value="xd"/>All rights to the program belong to the Pertrak project.<byte value="xd"/>The program may be used and distributed<byte value="xd"/>unchanged and free of charge.<byte value="xd"/>The program is provided &quot;as is&quot;: the authors accept no<byte value="xd"/>liability for any damage from its use.</translation>
    </message>
    <message>
        <source>Единицы</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>Миллиметры</source>
        <translation>Millimetres</translation>
    </message>
    <message>
        <source>Дюймы, десятичные</source>
        <translation>Inches, decimal</translation>
    </message>
    <message>
        <source>Дюймы, с точностью до 1/%1&quot;</source>
        <translation>Inches, to the nearest 1/%1&quot;</translation>
    </message>
</context>
</TS>
