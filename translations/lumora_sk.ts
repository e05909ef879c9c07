<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk">
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>Án&amp;o</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavrieť</translation>
    </message>
</context>
<context>
    <name>lumora::AlbumViewer</name>
    <message>
        <source>Close the picture</source>
        <translation>Zavrieť obrázok</translation>
    </message>
    <message>
        <source>Zoom in or out</source>
        <translation>Priblížiť alebo oddialiť</translation>
    </message>
    <message>
        <source>Previous picture</source>
        <translation>Predchádzajúci obrázok</translation>
    </message>
    <message>
        <source>Next picture</source>
        <translation>Ďalší obrázok</translation>
    </message>
    <message>
        <source>Download the original</source>
        <translation>Stiahnuť originál</translation>
    </message>
    <message>
        <source>The picture cannot be loaded</source>
        <translation>Obrázok sa nedá načítať</translation>
    </message>
    <message>
        <source>language code of the album pages: en</source>
        <translation>sk</translation>
    </message>
</context>
<context>
    <name>lumora::BrowsePage</name>
    <message>
        <source>Up ...</source>
        <translation>Hore ...</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Pridať priečinok</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Obnoviť</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Zmazať</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Premenovať</translation>
    </message>
    <message>
        <source>View </source>
        <translation>Zobrazenie</translation>
    </message>
    <message>
        <source>Add to gallery</source>
        <translation>Pridať do galérie</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>&amp;Ikony</translation>
    </message>
    <message>
        <source>Small Icons</source>
        <translation>&amp;Malé ikony</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>&amp;Podrobnosti</translation>
    </message>
    <message>
        <source>List</source>
        <translation>&amp;Zoznam</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otvoriť</translation>
    </message>
    <message>
        <source>Cannot be done</source>
        <translation>Nedá sa to urobiť</translation>
    </message>
    <message>
        <source>Folders are not deleted from here; nothing was deleted</source>
        <translation>Priečinky sa odtiaľto nemažú; nič nebolo zmazané</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Delete file %1?</source>
        <translation>Zmazať súbor %1?</translation>
    </message>
    <message>
        <source>Cannot delete file %1: %2</source>
        <translation>Súbor %1 sa nedá zmazať: %2</translation>
    </message>
    <message>
        <source>Not shown: %1</source>
        <translation>Nedá sa zobraziť: %1</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Obrázky (%1)</translation>
    </message>
</context>
<context>
    <name>lumora::CommandLine</name>
    <message>
        <source>Shows this help and ends.</source>
        <translation>Zobrazí túto pomoc a skončí.</translation>
    </message>
    <message>
        <source>Shows the version and ends.</source>
        <translation>Zobrazí verziu a skončí.</translation>
    </message>
    <message>
        <source>A file or folder for the gallery list.</source>
        <translation>Súbor alebo priečinok pre zoznam galérie.</translation>
    </message>
    <message>
        <source>&quot;lumora --help&quot; lists the options.</source>
        <translation>Voľby vypíše „lumora --help“.</translation>
    </message>
    <message>
        <source>Makes web galleries from photos and pictures. The windows open with the
files and folders given in the gallery list, as &quot;Add to gallery&quot; adds them:
a folder adds every picture below it, or only its *.JPG files when the
preferences say so.</source>
        <translation>Vytvára webové galérie z fotografií a obrázkov. Okná sa otvoria so zadanými
súbormi a priečinkami v zozname galérie, tak ako ich pridáva „Pridať do galérie“:
priečinok pridá všetky obrázky pod ním, alebo iba svoje súbory *.JPG, ak to tak
chcú nastavenia.</translation>
    </message>
    <message>
        <source>Not added to the gallery: no such file or folder.</source>
        <translation>Nepridané do galérie: taký súbor ani priečinok neexistuje.</translation>
    </message>
</context>
<context>
    <name>lumora::CoreMessages</name>
    <message>
        <source>add some files first</source>
        <translation>Najprv pridajte do galérie nejaké súbory.</translation>
    </message>
    <message>
        <source>Processig file :%1</source>
        <translation>Spracúva sa súbor : %1</translation>
    </message>
    <message>
        <source>Added files:%1</source>
        <translation>Pridané súbory: %1</translation>
    </message>
    <message>
        <source>Total size:%1kB</source>
        <translation>Celková veľkosť: %1 kB</translation>
    </message>
    <message>
        <source>cooperate, please :) </source>
        <translation>Tabuľka náhľadov</translation>
    </message>
    <message>
        <source>Kolko stlpcov thumbnailov na stranku ?</source>
        <translation>Koľko stĺpcov náhľadov na stránku ?</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; nie je platné celé číslo</translation>
    </message>
    <message>
        <source>the thumbnail width is empty</source>
        <translation>šírka náhľadu je prázdna</translation>
    </message>
    <message>
        <source>the thumbnail height is empty</source>
        <translation>výška náhľadu je prázdna</translation>
    </message>
    <message>
        <source>the thumbnail width is not a whole number</source>
        <translation>šírka náhľadu nie je celé číslo</translation>
    </message>
    <message>
        <source>the thumbnail height is not a whole number</source>
        <translation>výška náhľadu nie je celé číslo</translation>
    </message>
    <message>
        <source>The thumbnail width must be a whole number from 1 to %1, not %2</source>
        <translation>Šírka náhľadu musí byť celé číslo od 1 do %1, nie %2</translation>
    </message>
    <message>
        <source>The thumbnail height must be a whole number from 1 to %1, not %2</source>
        <translation>Výška náhľadu musí byť celé číslo od 1 do %1, nie %2</translation>
    </message>
    <message>
        <source>The number of columns must be at least 1, not %1</source>
        <translation>Počet stĺpcov musí byť aspoň 1, nie %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Súbor %1 sa nedá otvoriť</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Súbor %1 sa nedá vytvoriť</translation>
    </message>
    <message>
        <source>Cannot write file %1</source>
        <translation>Do súboru %1 sa nedá zapisovať</translation>
    </message>
    <message>
        <source>Cannot write file %1: %2</source>
        <translation>Do súboru %1 sa nedá zapisovať: %2</translation>
    </message>
    <message>
        <source>Cannot read file %1: %2</source>
        <translation>Súbor %1 sa nedá prečítať: %2</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Nie je to obyčajný súbor</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>Chyba JPEG č. %1</translation>
    </message>
    <message>
        <source>The picture %1 declares %2 x %3 pixels, more than the %4 that can be read</source>
        <translation>Obrázok %1 udáva %2 x %3 pixelov, viac ako %4, ktoré sa dajú prečítať</translation>
    </message>
    <message>
        <source>The picture %1 declares %2 x %3 pixels stored in a way that needs more than %4 MB to decode</source>
        <translation>Obrázok %1 udáva %2 x %3 pixelov uložených tak, že na dekódovanie treba viac ako %4 MB</translation>
    </message>
    <message>
        <source>Cannot start a worker thread</source>
        <translation>Pracovné vlákno sa nedá spustiť</translation>
    </message>
    <message>
        <source>Another run is making a gallery in %1</source>
        <translation>V priečinku %1 práve vytvára galériu iný beh; vytvorte galériu znova, keď skončí</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Súbor: %1</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Dôvod: %1</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nedostatok pamäte</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Neznáma chyba</translation>
    </message>
    <message>
        <source>A thumbnail of %1 x %2 pixels cannot be made: each side must be from 1 to %3</source>
        <translation>Náhľad s rozmermi %1 x %2 pixelov sa nedá urobiť: každá strana musí mať od 1 do %3</translation>
    </message>
    <message>
        <source>The picture %1 has %2 x %3 pixels: a JPEG copy cannot be made, as each side must be from 1 to %4</source>
        <translation>Obrázok %1 má %2 x %3 pixelov: kópia JPEG sa z neho nedá urobiť, lebo každá strana musí mať od 1 do %4</translation>
    </message>
    <message>
        <source>The destination folder is empty</source>
        <translation>Cieľový priečinok je prázdny</translation>
    </message>
    <message>
        <source>The name of the full-size files cannot be &apos;%1&apos;: it must not be empty, &quot;.&quot; or &quot;..&quot;, nor hold a slash</source>
        <translation>Názov originálnych súborov nemôže byť &apos;%1&apos;: nesmie byť prázdny, &quot;.&quot; ani &quot;..&quot; a nesmie obsahovať lomku</translation>
    </message>
    <message>
        <source>The name of the thumbnails cannot be &apos;%1&apos;: it must not be empty, &quot;.&quot; or &quot;..&quot;, nor hold a slash</source>
        <translation>Názov náhľadov nemôže byť &apos;%1&apos;: nesmie byť prázdny, &quot;.&quot; ani &quot;..&quot; a nesmie obsahovať lomku</translation>
    </message>
    <message>
        <source>Cannot create folder %1</source>
        <translation>Nedá sa vytvoriť priečinok %1</translation>
    </message>
    <message>
        <source>Cannot lock the gallery with %1</source>
        <translation>Galériu sa nedá zamknúť súborom %1</translation>
    </message>
    <message>
        <source>The thumbnail density must be 1 or 2, not %1</source>
        <translation>Hustota náhľadov musí byť 1 alebo 2, nie %1</translation>
    </message>
    <message>
        <source>Thumbnails of %1 x %2 at density %3 would be larger than %4 pixels a side</source>
        <translation>Náhľady %1 x %2 s hustotou %3 by mali stranu väčšiu ako %4 pixelov</translation>
    </message>
    <message>
        <source>The album&apos;s file %1 is missing</source>
        <translation>Chýba súbor albumu %1</translation>
    </message>
    <message>
        <source>Cannot read the picture %1: this program reads only JPEG and HEIF pictures</source>
        <translation>Obrázok %1 sa nedá prečítať: tento program číta iba obrázky JPEG a HEIF</translation>
    </message>
    <message>
        <source>Cannot read the HEIF picture %1</source>
        <translation>Obrázok HEIF %1 sa nedá prečítať</translation>
    </message>
    <message>
        <source>The HEIF file %1 is larger than the %2 MB that can be read</source>
        <translation>Súbor HEIF %1 je väčší ako %2 MB, ktoré sa dajú prečítať</translation>
    </message>
    <message>
        <source>the picture has no size</source>
        <translation>obrázok nemá rozmery</translation>
    </message>
    <message>
        <source>it is drawn on a canvas of %1 x %2 pixels, larger than the %3 x %4 it declares</source>
        <translation>kreslí sa na plátno s rozmermi %1 x %2 pixelov, väčšie ako %3 x %4, ktoré udáva</translation>
    </message>
    <message>
        <source>libheif gave no 8-bit RGB picture</source>
        <translation>libheif nedal 8-bitový obrázok RGB</translation>
    </message>
    <message>
        <source>libheif gave a picture of another size than it declared</source>
        <translation>libheif dal obrázok iných rozmerov, ako uvádzal</translation>
    </message>
    <message>
        <source>A display copy of at most %1 pixels cannot be made: its longest side must be from 1 to %2</source>
        <translation>Kópiu na zobrazenie s najviac %1 pixelmi nemožno vytvoriť: jej dlhšia strana musí mať od 1 do %2</translation>
    </message>
    <message>
        <source>The view copies&apos; longest side must be from 0 to %1, not %2</source>
        <translation>Dlhšia strana kópií na zobrazenie musí mať od 0 do %1, nie %2</translation>
    </message>
</context>
<context>
    <name>lumora::EditPage</name>
    <message>
        <source>New page</source>
        <translation>Nová stránka</translation>
    </message>
    <message>
        <source>Open page ...</source>
        <translation>Otvoriť stránku ...</translation>
    </message>
    <message>
        <source>Save page ...</source>
        <translation>Uložiť stránku ...</translation>
    </message>
    <message>
        <source>Vlozit</source>
        <translation>Vložiť</translation>
    </message>
    <message>
        <source>Gallery elements</source>
        <translation>Prvky galérie</translation>
    </message>
    <message>
        <source>Nazov</source>
        <translation>&amp;Názov</translation>
    </message>
    <message>
        <source>Thumbnaily</source>
        <translation>Ná&amp;hľady</translation>
    </message>
    <message>
        <source>Standart HTML elements</source>
        <translation>Štandardné prvky HTML</translation>
    </message>
    <message>
        <source>Nadstavenia Zobrazenia</source>
        <translation>Nastavenia zobrazenia</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Zala&amp;movať riadky</translation>
    </message>
    <message>
        <source>Text size :</source>
        <translation>&amp;Veľkosť písma :</translation>
    </message>
    <message>
        <source>Lines Numbers</source>
        <translation>Čísla &amp;riadkov</translation>
    </message>
    <message>
        <source>Save page</source>
        <translation>Uložiť stránku</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Otvoriť stránku</translation>
    </message>
    <message>
        <source>The page has no table of thumbnails: the gallery&apos;s page would show none of its pictures.</source>
        <translation>Stránka nemá tabuľku náhľadov: stránka galérie by neukázala žiadny z jej obrázkov.</translation>
    </message>
    <message>
        <source>Add the table of the gallery&apos;s pictures in %1 columns, as &quot;Thumbnaily&quot; does?</source>
        <translation>Pridať tabuľku obrázkov galérie v %1 stĺpcoch, ako to robí &quot;Náhľady&quot;?</translation>
    </message>
    <message>
        <source>Add the table</source>
        <translation>Pridať tabuľku</translation>
    </message>
    <message>
        <source>Go on without it</source>
        <translation>Pokračovať bez nej</translation>
    </message>
</context>
<context>
    <name>lumora::GalleryAdditions</name>
    <message numerus="yes">
        <source>Passed over %n file(s) that are not pictures.</source>
        <translation>
            <numerusform>Vynechaný %n súbor, ktorý nie je obrázok.</numerusform>
            <numerusform>Vynechané %n súbory, ktoré nie sú obrázky.</numerusform>
            <numerusform>Vynechaných %n súborov, ktoré nie sú obrázky.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>lumora::GalleryListWindow</name>
    <message>
        <source>Files added to gallery</source>
        <translation>Súbory pridané do galérie</translation>
    </message>
    <message>
        <source>Polozky mozete zmazat stlacenim Delete.</source>
        <translation>Položky môžete zmazať stlačením Delete.</translation>
    </message>
    <message>
        <source>Sort by &amp;date taken</source>
        <translation>Zoradiť podľa &amp;dátumu snímky</translation>
    </message>
    <message>
        <source>Sort by &amp;name</source>
        <translation>Zoradiť podľa &amp;názvu</translation>
    </message>
    <message>
        <source>&amp;Undo sort</source>
        <translation>&amp;Vrátiť zoradenie</translation>
    </message>
</context>
<context>
    <name>lumora::GeneratePage</name>
    <message>
        <source>Gallery</source>
        <translation>Galéria</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <translation>Náhľady</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Zachovať &amp;pomer strán</translation>
    </message>
    <message>
        <source>Create Gallery</source>
        <translation>Vytvoriť &amp;galériu</translation>
    </message>
    <message>
        <source>Destination Path : (bez posledneho lomitka) </source>
        <translation>&amp;Cieľový priečinok : (bez posledného lomítka) </translation>
    </message>
    <message>
        <source>Nazov originalnych suborov (nieco[counter].*)</source>
        <translation>Názov &amp;originálnych súborov (názov[počítadlo].*)</translation>
    </message>
    <message>
        <source>Nazvy thumbnailov (nieco[counter].jpg)</source>
        <translation>Názvy &amp;náhľadov (názov[počítadlo].jpg)</translation>
    </message>
    <message>
        <source>Sirka : </source>
        <translation>Šír&amp;ka : </translation>
    </message>
    <message>
        <source>Vyska : </source>
        <translation>&amp;Výška : </translation>
    </message>
</context>
<context>
    <name>lumora::LineNumberGutter</name>
    <message>
        <source>Line numbers, from 0. With Word Wrap on, every displayed line has a number: the parts of a wrapped line after its first have lighter numbers.</source>
        <translation>Čísla riadkov, od 0. So zalamovaním riadkov má číslo každý zobrazený riadok: časti zalomeného riadku za prvou majú svetlejšie čísla.</translation>
    </message>
</context>
<context>
    <name>lumora::MainWindow</name>
    <message>
        <source>Browse</source>
        <translation>Prehľadávať</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Upraviť</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Generovať</translation>
    </message>
    <message>
        <source>File</source>
        <translation>&amp;Súbor</translation>
    </message>
    <message>
        <source>Open ...</source>
        <translation>&amp;Otvoriť ...</translation>
    </message>
    <message>
        <source>Save as ...</source>
        <translation>Uložiť &amp;ako ...</translation>
    </message>
    <message>
        <source>Prefereneces ...</source>
        <translation>&amp;Nastavenia ...</translation>
    </message>
    <message>
        <source>Generate HTML ...</source>
        <translation>&amp;Generovať HTML ...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>&amp;Koniec</translation>
    </message>
    <message>
        <source>View</source>
        <translation>&amp;Zobraziť</translation>
    </message>
    <message>
        <source>Files added to gallery</source>
        <translation>&amp;Súbory pridané do galérie</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Š&amp;ablóna</translation>
    </message>
    <message>
        <source>New ...</source>
        <translation>&amp;Nová ...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>&amp;Uložiť</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>&amp;Pomocník</translation>
    </message>
    <message>
        <source>About</source>
        <translation>&amp;O programe</translation>
    </message>
    <message>
        <source>About Lumora</source>
        <translation>O programe Lumora</translation>
    </message>
</context>
<context>
    <name>lumora::MakeHelp</name>
    <message>
        <source>thumbnail size, 1 to 65500 pixels a side (default 100x100)</source>
        <translation>veľkosť náhľadu, 1 až 65500 pixelov na stranu (predvolene 100x100)</translation>
    </message>
    <message>
        <source>base names of the copies and thumbnails (default orig,thumb)</source>
        <translation>základné názvy kópií a náhľadov (predvolene orig,thumb)</translation>
    </message>
    <message>
        <source>save this page file as DEST/index.html instead of a new page</source>
        <translation>uloží tento súbor stránky ako DEST/index.html namiesto novej stránky</translation>
    </message>
    <message>
        <source>columns of the new page&apos;s thumbnail table (default 6)</source>
        <translation>počet stĺpcov tabuľky náhľadov na novej stránke (predvolene 6)</translation>
    </message>
    <message>
        <source>write no DEST/index.html</source>
        <translation>nezapíše DEST/index.html</translation>
    </message>
    <message>
        <source>make every picture again, not only what changed</source>
        <translation>urobí znova každý obrázok, nielen tie, ktoré sa zmenili</translation>
    </message>
    <message>
        <source>at a picture that cannot be read: stop (default) or skip</source>
        <translation>pri nečitateľnom obrázku: stop (predvolené) alebo skip</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>zobrazí túto pomoc a skončí</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>zobrazí verziu a skončí</translation>
    </message>
    <message>
        <source>Usage: lumora-make [OPTIONS] DEST PATH...
Make a web gallery in the folder DEST from the pictures PATH, without windows.
</source>
        <translation>Použitie: lumora-make [VOĽBY] DEST PATH...
Vytvorí webovú galériu v priečinku DEST z obrázkov PATH, bez okien.
</translation>
    </message>
    <message>
        <source>With --on-error skip, a picture that cannot be read (missing, not a JPEG, damaged or
too large) gets a plain gray picture of the thumbnail&apos;s size as both its files, and
the run goes on; the next run tries it again. A DEST that cannot be written to stops
the run either way.
</source>
        <translation>S --on-error skip dostane obrázok, ktorý sa nedá prečítať (chýba, nie je to JPEG, je
poškodený alebo priveľký), namiesto oboch svojich súborov obyčajný sivý obrázok vo
veľkosti náhľadu a beh pokračuje; ďalší beh ho skúsi znova. DEST, do ktorého sa nedá
zapisovať, zastaví beh v každom prípade.
</translation>
    </message>
    <message>
        <source>Options:
</source>
        <translation>Voľby:
</translation>
    </message>
    <message>
        <source>Example:
  lumora-make --size 160x120 --title &quot;Holiday 2026&quot; ~/www/holiday ~/Pictures/holiday
</source>
        <translation>Príklad:
  lumora-make --size 160x120 --title &quot;Leto 2026&quot; ~/www/leto ~/Obrázky/leto
</translation>
    </message>
    <message>
        <source>stop with status 1 if another run is writing into DEST, not wait</source>
        <translation>ak do DEST zapisuje iný beh, skončí s kódom 1 a nečaká</translation>
    </message>
    <message>
        <source>One run at a time writes into a DEST. A run that finds another one there waits for it
and says so on standard error (&quot;waiting for another run into DEST&quot;); with --no-wait
it stops instead, writing nothing. The lock is taken on DEST/.lumora-lock, an empty
file, and ends with the program that holds it, however that program ends.
</source>
        <translation>Do jedného DEST zapisuje naraz len jeden beh. Beh, ktorý tam nájde iný, naň počká
a oznámi to na štandardnom chybovom výstupe („čaká sa na iný beh do DEST“); s --no-wait
namiesto toho skončí a nič nezapíše. Zámka sa berie na DEST/.lumora-lock, prázdny
súbor, a končí s programom, ktorý ju drží, nech už skončí akokoľvek.
</translation>
    </message>
    <message>
        <source>Ctrl+C (SIGINT) or SIGTERM stops the run before its next picture: the pictures in
place are whole, the page is not written, and the same command run again finishes
the gallery, making only what is missing. Waiting for another run stops the same way.
</source>
        <translation>Ctrl+C (SIGINT) alebo SIGTERM zastaví beh pred ďalším obrázkom: obrázky na mieste
sú celé, stránka sa nezapíše a ten istý príkaz spustený znova galériu dokončí a urobí
len to, čo chýba. Čakanie na iný beh sa zastaví rovnako.
</translation>
    </message>
    <message>
        <source>Exit status:
  0  every picture was made (or was in place already)
  1  the run stopped at an error (the pictures before the failing one are in place),
     or with --no-wait another run was writing into DEST (nothing was written)
  2  the command line is wrong; nothing was written
  3  the run completed, but pictures that could not be read were skipped: each is
     listed on standard error with its reason, even with --quiet
  130  Ctrl+C (SIGINT) stopped the run; 143: SIGTERM did. The pictures made are in
     place, the page is not written
</source>
        <translation>Návratový kód:
  0  každý obrázok je urobený (alebo už bol na mieste)
  1  beh sa zastavil pri chybe (obrázky pred chybným sú na mieste), alebo
     s --no-wait do DEST zapisoval iný beh (nič sa nezapísalo)
  2  príkazový riadok je chybný; nič sa nezapísalo
  3  beh sa dokončil, ale obrázky, ktoré sa nedali prečítať, sa preskočili: každý je
     aj s dôvodom vypísaný na štandardný chybový výstup, aj pri --quiet
  130  beh zastavil Ctrl+C (SIGINT); 143: zastavil ho SIGTERM. Urobené obrázky sú
     na mieste, stránka sa nezapísala
</translation>
    </message>
    <message>
        <source>copy no orientation or colour profile from the photos</source>
        <translation>neprenesie z fotografií orientáciu ani farebný profil</translation>
    </message>
    <message>
        <source>stretch to WxH (default), crop to fill it, or fit inside it</source>
        <translation>stretch roztiahne na WxH (predvolene), crop oreže, fit vmestí</translation>
    </message>
    <message>
        <source>each thumbnail pixel the average of the area it covers</source>
        <translation>každý bod náhľadu je priemerom plochy, ktorú pokrýva</translation>
    </message>
    <message>
        <source>pictures made at the same time, 1 to 64 (default: one per core)</source>
        <translation>počet obrázkov robených naraz, 1 až 64 (predvolene jeden na jadro)</translation>
    </message>
    <message>
        <source>show no progress line and no summary</source>
        <translation>nezobrazí riadok s priebehom ani súhrn</translation>
    </message>
    <message>
        <source>A progress line is shown when standard error is a terminal, cut to its width. A run
that completes ends with one line on standard error, terminal or not, such as
  27 pictures: 3 made, 24 unchanged, 0 skipped, 2 removed, in 1.2 s; page DEST/index.html
(no &quot;; page ...&quot; with --no-page). --quiet shows neither. Errors go to standard error.
</source>
        <translation>Riadok s priebehom sa zobrazuje, keď je štandardný chybový výstup terminál, skrátený na
jeho šírku. Beh, ktorý sa dokončí, končí jedným riadkom na štandardnom chybovom výstupe,
s terminálom aj bez neho, napríklad
  počet obrázkov: 27 (vytvorené: 3, nezmenené: 24, preskočené: 0, odstránené: 2), za 1.2 s; stránka DEST/index.html
(bez „; stránka ...“ pri --no-page). --quiet nezobrazí ani jedno. Chyby sa vypisujú na
štandardný chybový výstup.
</translation>
    </message>
    <message>
        <source>from a folder, add every picture (all, default) or only *.JPG (jpg)</source>
        <translation>z priečinka pridá všetky obrázky (all, predvolené) alebo iba *.JPG (jpg)</translation>
    </message>
    <message>
        <source>name each file passed over as not a picture</source>
        <translation>vymenuje každý súbor vynechaný preto, že nie je obrázok</translation>
    </message>
    <message>
        <source>Each PATH is a picture, or a folder giving every picture in it and its sub-folders, as
&quot;Add to gallery&quot; does (--from-folders jpg: only its *.JPG files, case ignored). A
picture is a file named .jpg, .jpeg, .jpe, .jfif, .heic, .heif, .avif, .png, .tif,
.tiff, .webp or .bmp, in any case. Other files are passed over and counted on standard
error (&quot;passed over 3 files that are not pictures&quot;; --verbose names them). A gallery
in such a folder (DEST, or any folder an earlier run made, which holds a .lumora-record)
is passed over with everything below it, so DEST may be inside a PATH. DEST is made
when missing. Picture n (from 0, in the order given) becomes DEST/orig/orig&lt;n&gt;.jpg, a
full-size copy, and DEST/thumb/thumb&lt;n&gt;.jpg, its thumbnail: the files the windows&apos; run
makes. DEST/index.html, written when the run completes, is a new page with a table of
the thumbnails linking to the full-size pictures.
</source>
        <translation>Každá cesta PATH je obrázok alebo priečinok, z ktorého sa vezmú všetky obrázky v ňom aj
v jeho podpriečinkoch, tak ako to robí „Pridať do galérie“ (--from-folders jpg: iba
súbory *.JPG, bez ohľadu na veľké a malé písmená). Obrázok je súbor s príponou .jpg,
.jpeg, .jpe, .jfif, .heic, .heif, .avif, .png, .tif, .tiff, .webp alebo .bmp, písanou
veľkými aj malými písmenami. Ostatné súbory sa vynechajú a ich počet sa vypíše na
štandardný chybový výstup („vynechané súbory, ktoré nie sú obrázky: 3“; --verbose ich
vymenuje). Galéria v takom priečinku (DEST alebo ktorýkoľvek priečinok, ktorý urobil
skorší beh a ktorý obsahuje .lumora-record) sa vynechá so všetkým, čo je pod ňou, takže
DEST môže byť vo vnútri PATH. Priečinok DEST sa vytvorí, ak chýba. Z obrázka n (od 0,
v zadanom poradí) vznikne DEST/orig/orig&lt;n&gt;.jpg, kópia v plnej veľkosti,
a DEST/thumb/thumb&lt;n&gt;.jpg, jej náhľad: tie isté súbory, aké robí „Vytvoriť galériu“
v oknách. DEST/index.html, zapísaný po dokončení behu, je nová stránka s tabuľkou
náhľadov, ktoré odkazujú na obrázky v plnej veľkosti.
</translation>
    </message>
    <message>
        <source>the new page&apos;s title (album pages: DEST&apos;s folder name by default)</source>
        <translation>názov novej stránky (stránky albumu: predvolene názov priečinka DEST)</translation>
    </message>
    <message>
        <source>DEST/index.html: a table page (table, default) or album pages (album)</source>
        <translation>DEST/index.html: stránka s tabuľkou (table, predvolené) alebo stránky albumu (album)</translation>
    </message>
    <message>
        <source>pictures an album page at most (default 500; 0: all on one page)</source>
        <translation>najviac obrázkov na stránku albumu (predvolene 500; 0: všetky na jednej)</translation>
    </message>
    <message>
        <source>thumbnails made at 1 or 2 times their size on the page (album: 2)</source>
        <translation>náhľady vyrobené v 1- alebo 2-násobku veľkosti na stránke (album: 2)</translation>
    </message>
    <message>
        <source>number the pictures as given (default), by name or by date taken</source>
        <translation>očísluje obrázky v zadanom poradí (predvolené), podľa názvu alebo dátumu snímky</translation>
    </message>
    <message>
        <source>--sort name numbers the pictures in the natural order of their file names, folders
left out: IMG_2 before img_3 before IMG_10 (numbers by their value, case ignored,
accents as the locale sorts them). --sort date numbers them in the order they were
taken: a JPEG or HEIF photo&apos;s EXIF date (DateTimeOriginal, with its fractions of a
second and its offset from UTC), else the file&apos;s modification time; equal times by
name. Of a JPEG only the start is read.
</source>
        <translation>--sort name očísluje obrázky v prirodzenom poradí názvov ich súborov, bez priečinkov:
IMG_2 pred img_3 pred IMG_10 (čísla podľa ich hodnoty, veľkosť písmen sa neberie do
úvahy, diakritika tak, ako ju radí jazykové prostredie). --sort date ich očísluje
v poradí, v akom boli nasnímané: podľa dátumu EXIF fotografie JPEG alebo HEIF
(DateTimeOriginal so zlomkami sekundy a posunom od UTC), inak podľa času zmeny súboru;
rovnaké časy podľa názvu. Zo súboru JPEG sa číta iba jeho začiatok.
</translation>
    </message>
    <message>
        <source>album view copies&apos; longest side, 0 to 65500 (default 2048; 0: none)</source>
        <translation>dlhšia strana kópií na zobrazenie albumu, 0 až 65500 (predvolené 2048; 0: žiadne)</translation>
    </message>
    <message>
        <source>With --page-style album the run writes DEST/index.html itself when it completes (and
index-2.html ... past --per-page pictures), with the files it uses in DEST/assets:
rows of thumbnails that keep each picture&apos;s proportions (--shape is then fit unless
given), made at twice their size for sharp screens (--thumb-density 2), and a viewer
that shows each picture large over the page, Left and Right moving between them, and
offers its full-size copy as a download. The viewer shows DEST/view/view&lt;n&gt;.jpg, a
copy at most --view-size pixels on its longest side made from the same decode, for
each picture larger than that; a smaller one it shows as its full-size copy.
</source>
        <translation>S --page-style album beh sám zapíše DEST/index.html, keď sa dokončí (a index-2.html
... za každými --per-page obrázkami), so súbormi, ktoré používa, v DEST/assets: riadky
náhľadov, ktoré zachovajú pomer strán každého obrázka (--shape je potom fit, ak nie je
zadané), vyrobených v dvojnásobnej veľkosti pre ostré obrazovky (--thumb-density 2), a
prehliadač, ktorý ukáže každý obrázok veľký nad stránkou; šípky vľavo a vpravo prechádzajú
medzi nimi a ponúkne jeho kópiu v plnej veľkosti na stiahnutie. Prehliadač ukazuje
DEST/view/view&lt;n&gt;.jpg, kópiu s dlhšou stranou najviac --view-size pixelov vyrobenú z
toho istého dekódovania, pre každý obrázok väčší než to; menší ukáže ako jeho kópiu
v plnej veľkosti.
</translation>
    </message>
    <message>
        <source>A run into a DEST made before makes only the pictures whose source, thumbnail size,
shape or smoothing, or names changed, or whose files in DEST did, and leaves the
others as they are; a new --view-size makes only the view copies again. What it
needs for that is kept in DEST/.lumora-record, which names no source file, only a
hash of its path. --all makes every picture again.
</source>
        <translation>Opakovaný beh do už vytvoreného DEST urobí iba obrázky, ktorých zdroj, veľkosť,
tvar alebo vyhladzovanie náhľadu alebo názvy sa zmenili alebo ktorých súbory v DEST sa
zmenili; ostatné nechá tak, ako sú; nové --view-size urobí znova iba kópie na
zobrazenie. Čo na to potrebuje, uchováva v DEST/.lumora-record, ktorý neobsahuje názov
žiadneho zdrojového súboru, iba odtlačok jeho cesty. --all urobí znova každý obrázok.
</translation>
    </message>
    <message>
        <source>album captions from: the photos (metadata, default), filename, none</source>
        <translation>popisy albumu z: fotografií (metadata, predvolene), filename, none</translation>
    </message>
    <message>
        <source>An album picture&apos;s caption (--captions metadata) is its photo&apos;s own description, as
a photo manager writes it (XMP, IPTC or EXIF; a camera&apos;s boilerplate is none): the
thumbnail&apos;s alt text and title, and the viewer&apos;s line under the picture, with the
date taken. A photo without one shows none, its file name then the alt text. Nothing
else of a photo&apos;s metadata reaches the pages. --captions filename shows the file
names instead, --captions none no captions.
</source>
        <translation>Popis obrázka albumu (--captions metadata) je vlastný popis jeho fotografie, ako ho
zapíše správca fotografií (XMP, IPTC alebo EXIF; predvolený text fotoaparátu nie je
popis): alternatívny text a titulok náhľadu a riadok prehliadača pod obrázkom s dátumom
snímky. Fotografia bez popisu nemá žiadny a alternatívnym textom je potom názov súboru. Nič
iné z metadát fotografie sa na stránky nedostane. --captions filename namiesto toho ukáže
názvy súborov, --captions none žiadne popisy.
</translation>
    </message>
</context>
<context>
    <name>lumora::MakeMessages</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>neznáma voľba „%1“</translation>
    </message>
    <message>
        <source>%1 wants a value: %1 %2</source>
        <translation>%1 potrebuje hodnotu: %1 %2</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 sa zadáva bez hodnoty</translation>
    </message>
    <message>
        <source>--size wants WIDTHxHEIGHT, not &apos;%1&apos;</source>
        <translation>--size potrebuje ŠÍRKAxVÝŠKA, nie „%1“</translation>
    </message>
    <message>
        <source>--names wants FULL,THUMB, not &apos;%1&apos;</source>
        <translation>--names potrebuje FULL,THUMB, nie „%1“</translation>
    </message>
    <message>
        <source>--on-error wants stop or skip, not &apos;%1&apos;</source>
        <translation>--on-error potrebuje stop alebo skip, nie „%1“</translation>
    </message>
    <message>
        <source>--page and --no-page cannot go together</source>
        <translation>--page a --no-page sa nedajú použiť spolu</translation>
    </message>
    <message>
        <source>missing DEST, the gallery folder</source>
        <translation>chýba DEST, priečinok galérie</translation>
    </message>
    <message>
        <source>missing PATH, the pictures or folders to put in</source>
        <translation>chýba PATH, obrázky alebo priečinky, ktoré sa majú pridať</translation>
    </message>
    <message>
        <source>no such file or folder: %1</source>
        <translation>taký súbor ani priečinok neexistuje: %1</translation>
    </message>
    <message>
        <source>Try &apos;lumora-make --help&apos; for more information.</source>
        <translation>Viac informácií vypíše „lumora-make --help“.</translation>
    </message>
    <message>
        <source>picture %1 of %2, %3 MP/s, %4 elapsed</source>
        <translation>obrázok %1/%2, %3 MP/s, uplynulo %4</translation>
    </message>
    <message>
        <source>picture %1 of %2, %3 MP/s, %4 elapsed, %5 left</source>
        <translation>obrázok %1/%2, %3 MP/s, uplynulo %4, zostáva %5</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>preskočený %1: %2</translation>
    </message>
    <message>
        <source>%1 of %2 pictures could not be read; a gray picture stands in for each</source>
        <translation>nečitateľné obrázky: %1 z celkového počtu %2; namiesto každého je sivý obrázok</translation>
    </message>
    <message>
        <source>waiting for another run into %1</source>
        <translation>čaká sa na iný beh do %1</translation>
    </message>
    <message>
        <source>stopped by %1 with %2 of %3 pictures in place and no page written; the same command finishes the gallery</source>
        <translation>zastavené signálom %1: na mieste je %2 z %3 obrázkov, stránka sa nezapísala; ten istý príkaz galériu dokončí</translation>
    </message>
    <message>
        <source>stopped by %1 while waiting for another run into %2; nothing written</source>
        <translation>zastavené signálom %1 počas čakania na iný beh do %2; nič sa nezapísalo</translation>
    </message>
    <message>
        <source>--shape wants stretch, crop or fit, not &apos;%1&apos;</source>
        <translation>--shape potrebuje stretch, crop alebo fit, nie „%1“</translation>
    </message>
    <message>
        <source>--jobs must be from 1 to %1, not %2</source>
        <translation>--jobs musí byť od 1 do %1, nie %2</translation>
    </message>
    <message>
        <source>DEST is empty: name the gallery folder</source>
        <translation>DEST je prázdny: zadajte priečinok galérie</translation>
    </message>
    <message>
        <source>running without a lock on %1: %2</source>
        <translation>beží bez zámku na %1: %2</translation>
    </message>
    <message>
        <source>picture %1 of %2, all up to date</source>
        <translation>obrázok %1/%2, všetko je aktuálne</translation>
    </message>
    <message>
        <source>1 picture: %1 made, %2 unchanged, %3 skipped, %4 removed, in %5 s</source>
        <translation>1 obrázok (vytvorený: %1, nezmenený: %2, preskočený: %3, odstránený: %4), za %5 s</translation>
    </message>
    <message>
        <source>1 picture: %1 made, %2 unchanged, %3 skipped, %4 removed, in %5 s; page %6</source>
        <translation>1 obrázok (vytvorený: %1, nezmenený: %2, preskočený: %3, odstránený: %4), za %5 s; stránka %6</translation>
    </message>
    <message>
        <source>%1 pictures: %2 made, %3 unchanged, %4 skipped, %5 removed, in %6 s</source>
        <translation>počet obrázkov: %1 (vytvorené: %2, nezmenené: %3, preskočené: %4, odstránené: %5), za %6 s</translation>
    </message>
    <message>
        <source>%1 pictures: %2 made, %3 unchanged, %4 skipped, %5 removed, in %6 s; page %7</source>
        <translation>počet obrázkov: %1 (vytvorené: %2, nezmenené: %3, preskočené: %4, odstránené: %5), za %6 s; stránka %7</translation>
    </message>
    <message>
        <source>--from-folders wants all or jpg, not &apos;%1&apos;</source>
        <translation>--from-folders potrebuje all alebo jpg, nie „%1“</translation>
    </message>
    <message>
        <source>passed over 1 file that is not a picture</source>
        <translation>vynechaný 1 súbor, ktorý nie je obrázok</translation>
    </message>
    <message>
        <source>passed over %1 files that are not pictures</source>
        <translation>vynechané súbory, ktoré nie sú obrázky: %1</translation>
    </message>
    <message>
        <source>--page-style wants table or album, not &apos;%1&apos;</source>
        <translation>--page-style chce table alebo album, nie „%1“</translation>
    </message>
    <message>
        <source>--per-page must be 0 or more, not %1</source>
        <translation>--per-page musí byť 0 alebo viac, nie %1</translation>
    </message>
    <message>
        <source>--thumb-density wants 1 or 2, not &apos;%1&apos;</source>
        <translation>--thumb-density chce 1 alebo 2, nie „%1“</translation>
    </message>
    <message>
        <source>--page and --page-style album cannot go together</source>
        <translation>--page a --page-style album sa nedajú použiť spolu</translation>
    </message>
    <message>
        <source>--sort wants given, name or date, not &apos;%1&apos;</source>
        <translation>--sort potrebuje given, name alebo date, nie „%1“</translation>
    </message>
    <message>
        <source>--captions wants metadata, filename or none, not &apos;%1&apos;</source>
        <translation>--captions potrebuje metadata, filename alebo none, nie „%1“</translation>
    </message>
</context>
<context>
    <name>lumora::PreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>&amp;Make every picture again</source>
        <translation>&amp;Vytvoriť znova každý obrázok</translation>
    </message>
    <message>
        <source>Also the pictures that an earlier run into the same folder left up to date</source>
        <translation>Aj obrázky, ktoré predchádzajúci beh do toho istého priečinka nechal aktuálne</translation>
    </message>
    <message>
        <source>When a picture cannot be read:</source>
        <translation>Keď sa obrázok nedá prečítať:</translation>
    </message>
    <message>
        <source>&amp;Stop the run</source>
        <translation>Za&amp;staviť beh</translation>
    </message>
    <message>
        <source>S&amp;kip it and go on</source>
        <translation>&amp;Preskočiť ho a pokračovať</translation>
    </message>
    <message>
        <source>Keep orientation and colour &amp;profile</source>
        <translation>Zachovať &amp;orientáciu a farebný profil</translation>
    </message>
    <message>
        <source>The gallery&apos;s pictures show the photos upright and in their true colours; nothing else of the photos&apos; metadata, such as where they were taken, goes into them</source>
        <translation>Obrázky galérie ukážu fotografie správne otočené a v ich skutočných farbách; nič iné z metadát fotografií, napríklad kde boli odfotené, sa do nich nedostane</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <translation>Náhľady</translation>
    </message>
    <message>
        <source>S&amp;tretch to W x H</source>
        <translation>&amp;Roztiahnuť na Š x V</translation>
    </message>
    <message>
        <source>The whole picture, squeezed or stretched to the thumbnail size</source>
        <translation>Celý obrázok, stlačený alebo roztiahnutý na veľkosť náhľadu</translation>
    </message>
    <message>
        <source>C&amp;rop to fill W x H</source>
        <translation>Or&amp;ezať a vyplniť Š x V</translation>
    </message>
    <message>
        <source>The largest centred part of the picture with the thumbnail size&apos;s proportions, scaled to it</source>
        <translation>Najväčšia časť zo stredu obrázka s pomerom strán veľkosti náhľadu, zmenšená alebo zväčšená na ňu</translation>
    </message>
    <message>
        <source>&amp;Fit inside W x H</source>
        <translation>Vmes&amp;tiť do Š x V</translation>
    </message>
    <message>
        <source>The whole picture with its proportions kept: one side as long as the thumbnail size&apos;s, the other shorter</source>
        <translation>Celý obrázok so zachovaným pomerom strán: jedna strana dlhá ako pri veľkosti náhľadu, druhá kratšia</translation>
    </message>
    <message>
        <source>Smoot&amp;h thumbnails</source>
        <translation>&amp;Hladké náhľady</translation>
    </message>
    <message>
        <source>Each pixel of a thumbnail is the average of the part of the picture it covers, rather than one pixel of it: no jagged edges or shimmering patterns</source>
        <translation>Každý bod náhľadu je priemerom časti obrázka, ktorú pokrýva, a nie jedným jej bodom: žiadne zubaté hrany ani mihotavé vzory</translation>
    </message>
    <message>
        <source>Gallery page:</source>
        <translation>Stránka galérie:</translation>
    </message>
    <message>
        <source>The page from the E&amp;dit page</source>
        <translation>Stránka z karty &amp;Upraviť</translation>
    </message>
    <message>
        <source>&quot;Create Gallery&quot; asks where to save the page the Edit page holds</source>
        <translation>„Vytvoriť galériu“ sa opýta, kam uložiť stránku z karty Upraviť</translation>
    </message>
    <message>
        <source>&amp;Album pages made by the run</source>
        <translation>Stránky &amp;albumu, ktoré vytvorí beh</translation>
    </message>
    <message>
        <source>&quot;Create Gallery&quot; writes index.html into the destination itself: rows of thumbnails that keep each picture&apos;s proportions, sharp on every screen, and a viewer that shows the pictures large, one after another</source>
        <translation>„Vytvoriť galériu“ sama zapíše index.html do cieľového priečinka: riadky náhľadov, ktoré zachovajú pomer strán každého obrázka, ostré na každej obrazovke, a prehliadač, ktorý ukáže obrázky veľké, jeden po druhom</translation>
    </message>
    <message>
        <source>The destination folder&apos;s name</source>
        <translation>Názov cieľového priečinka</translation>
    </message>
    <message>
        <source>Album tit&amp;le:</source>
        <translation>&amp;Názov albumu:</translation>
    </message>
    <message>
        <source>From a folder, add:</source>
        <translation>Z priečinka pridať:</translation>
    </message>
    <message>
        <source>&amp;Every picture</source>
        <translation>&amp;Každý obrázok</translation>
    </message>
    <message>
        <source>JPEG, HEIC, AVIF, PNG, TIFF, WebP and BMP pictures, whatever the case of their names; the other files are passed over and counted in the status bar</source>
        <translation>Obrázky JPEG, HEIC, AVIF, PNG, TIFF, WebP a BMP bez ohľadu na veľké a malé písmená v ich názvoch; ostatné súbory sa vynechajú a ich počet ukáže stavový riadok</translation>
    </message>
    <message>
        <source>Only *.&amp;JPG files</source>
        <translation>Iba súbory *.&amp;JPG</translation>
    </message>
    <message>
        <source>The files named *.JPG, in any case, as earlier versions added them: .jpeg, HEIC, PNG and the other pictures are left out</source>
        <translation>Súbory s názvom *.JPG bez ohľadu na veľké a malé písmená, tak ako ich pridávali skoršie verzie: .jpeg, HEIC, PNG a ostatné obrázky sa vynechajú</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>The caption under each picture in the viewer, also its thumbnail&apos;s alternative text: what a photo manager wrote into the photo, its file name, or nothing. Nothing else of the photos&apos; metadata reaches the pages</source>
        <translation>Popis pod každým obrázkom v prehliadači, zároveň alternatívny text jeho náhľadu: čo do fotografie zapísal správca fotografií, názov jej súboru alebo nič. Nič iné z metadát fotografií sa na stránky nedostane</translation>
    </message>
    <message>
        <source>The photos&apos; own</source>
        <translation>Vlastné popisy fotografií</translation>
    </message>
    <message>
        <source>File names</source>
        <translation>Názvy súborov</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Žiadne</translation>
    </message>
    <message>
        <source>The viewer shows each picture larger than this as a copy of this size on its longest side, quick to load, and offers the full-size copy as a download; None: it shows the full-size copies</source>
        <translation>Prehliadač ukáže každý väčší obrázok ako kópiu s touto dĺžkou dlhšej strany, ktorá sa rýchlo načíta, a ponúkne kópiu v plnej veľkosti na stiahnutie; Žiadne: ukáže kópie v plnej veľkosti</translation>
    </message>
    <message>
        <source>&amp;View copies, longest side:</source>
        <translation>Kópie na &amp;zobrazenie, dlhšia strana:</translation>
    </message>
    <message>
        <source>Capt&amp;ions:</source>
        <translation>Pop&amp;isy:</translation>
    </message>
</context>
<context>
    <name>lumora::PreviewPicture</name>
    <message>
        <source>Cannot read %1 file %2: %3</source>
        <translation>Súbor %1 %2 sa nedá prečítať: %3</translation>
    </message>
    <message>
        <source>Cannot read %1 file %2: not a regular file</source>
        <translation>Súbor %1 %2 sa nedá prečítať: nie je to obyčajný súbor</translation>
    </message>
    <message>
        <source>Cannot read %1 file %2: the picture has %3x%4 pixels, more than %5 that can be read</source>
        <translation>Súbor %1 %2 sa nedá prečítať: obrázok má %3 x %4 pixelov, viac ako %5, ktoré sa dajú prečítať</translation>
    </message>
</context>
<context>
    <name>lumora::PreviewSurface</name>
    <message>
        <source>%1 cannot be shown</source>
        <translation>%1 sa nedá zobraziť</translation>
    </message>
</context>
<context>
    <name>lumora::ProgressWindow</name>
    <message>
        <source>Creating Gallery</source>
        <translation>Vytvára sa galéria</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>&amp;Zrušiť</translation>
    </message>
</context>
<context>
    <name>lumora::Prompts</name>
    <message>
        <source>%1 already exists in %2.</source>
        <translation>%1 už v %2 existuje.</translation>
    </message>
    <message>
        <source>Do you want to replace it?</source>
        <translation>Chcete ho nahradiť?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Nahradiť</translation>
    </message>
</context>
<context>
    <name>lumora::RunReportBox</name>
    <message numerus="yes">
        <source>Cancelled: %1 of %n picture(s) made.</source>
        <translation>
            <numerusform>Zrušené: vytvorené %1 z %n obrázka.</numerusform>
            <numerusform>Zrušené: vytvorené %1 z %n obrázkov.</numerusform>
            <numerusform>Zrušené: vytvorené %1 z %n obrázkov.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) made in %1 seconds.</source>
        <translation>
            <numerusform>%n obrázok vytvorený za %1 s.</numerusform>
            <numerusform>%n obrázky vytvorené za %1 s.</numerusform>
            <numerusform>%n obrázkov vytvorených za %1 s.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) already up to date.</source>
        <translation>
            <numerusform>%n obrázok už bol aktuálny.</numerusform>
            <numerusform>%n obrázky už boli aktuálne.</numerusform>
            <numerusform>%n obrázkov už bolo aktuálnych.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) could not be read and were skipped.</source>
        <translation>
            <numerusform>%n obrázok sa nedal prečítať a bol vynechaný.</numerusform>
            <numerusform>%n obrázky sa nedali prečítať a boli vynechané.</numerusform>
            <numerusform>%n obrázkov sa nedalo prečítať a bolo vynechaných.</numerusform>
        </translation>
    </message>
    <message>
        <source>Open page in browser</source>
        <translation>Otvoriť stránku v prehliadači</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) of an earlier run removed.</source>
        <translation>
            <numerusform>%n obrázok z predchádzajúceho behu bol odstránený.</numerusform>
            <numerusform>%n obrázky z predchádzajúceho behu boli odstránené.</numerusform>
            <numerusform>%n obrázkov z predchádzajúceho behu bolo odstránených.</numerusform>
        </translation>
    </message>
    <message>
        <source>Made without the gallery folder&apos;s lock, which keeps other runs out: %1.</source>
        <translation>Vytvorené bez zámku priečinka galérie, ktorý bráni iným behom: %1.</translation>
    </message>
    <message>
        <source>No browser opened the gallery&apos;s page:
%1</source>
        <translation>Žiadny prehliadač neotvoril stránku galérie:
%1</translation>
    </message>
</context>
<context>
    <name>lumora::ShellListView</name>
    <message>
        <source>Cannot rename %1 to %2: %3</source>
        <translation>%1 sa nedá premenovať na %2: %3</translation>
    </message>
    <message>
        <source>a name cannot be empty or contain &quot;/&quot;</source>
        <translation>názov nesmie byť prázdny ani obsahovať „/“</translation>
    </message>
    <message>
        <source>it no longer exists</source>
        <translation>už neexistuje</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists</source>
        <translation>„%1“ už existuje</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>prístup bol zamietnutý</translation>
    </message>
    <message>
        <source>the file system refused it</source>
        <translation>súborový systém to odmietol</translation>
    </message>
    <message>
        <source>Cannot open %1: no program of the desktop opens it</source>
        <translation>%1 sa nedá otvoriť: žiadny program pracovnej plochy ho neotvára</translation>
    </message>
</context>
<context>
    <name>lumora::SkippedPicturesWindow</name>
    <message>
        <source>Skipped pictures</source>
        <translation>Vynechané obrázky</translation>
    </message>
    <message>
        <source>These pictures could not be read; the gallery has a gray picture in their place.</source>
        <translation>Tieto obrázky sa nedali prečítať; galéria má na ich mieste sivý obrázok.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavrieť</translation>
    </message>
</context>
</TS>
