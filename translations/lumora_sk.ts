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
        <translation>Ikony</translation>
    </message>
    <message>
        <source>Small Icons</source>
        <translation>Malé ikony</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Podrobnosti</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Zoznam</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Súbor %1 sa nedá otvoriť</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otvoriť</translation>
    </message>
    <message>
        <source>Pictures (*.jpg *.JPG *.bmp *.BMP)</source>
        <translation>Obrázky (*.jpg *.JPG *.bmp *.BMP)</translation>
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
</context>
<context>
    <name>lumora::CommandLine</name>
    <message>
        <source>Makes web galleries from JPEG pictures. The windows open with the files
and folders given in the gallery list, as &quot;Add to gallery&quot; adds them:
a folder adds every *.JPG file below it.</source>
        <translation>Vytvára webové galérie z obrázkov JPEG. Okná sa otvoria so zadanými súbormi
a priečinkami v zozname galérie, tak ako ich pridáva „Pridať do galérie“:
priečinok pridá každý súbor *.JPG v ňom a v jeho podpriečinkoch.</translation>
    </message>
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
        <translation>Tabuľka thumbnailov</translation>
    </message>
    <message>
        <source>Kolko stlpcov thumbnailov na stranku ?</source>
        <translation>Koľko stĺpcov thumbnailov na stránku ?</translation>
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
        <source>Cannot read the picture %1: this program reads only JPEG pictures</source>
        <translation>Obrázok %1 sa nedá prečítať: tento program číta iba obrázky JPEG</translation>
    </message>
    <message>
        <source>The picture %1 has %2 x %3 pixels: a JPEG copy cannot be made, as each side must be from 1 to %4</source>
        <translation>Obrázok %1 má %2 x %3 pixelov: kópia JPEG sa z neho nedá urobiť, lebo každá strana musí mať od 1 do %4</translation>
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
        <translation>Názov</translation>
    </message>
    <message>
        <source>Thumbnaily</source>
        <translation>Thumbnaily</translation>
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
        <translation>Zalamovať riadky</translation>
    </message>
    <message>
        <source>Text size :</source>
        <translation>Veľkosť písma :</translation>
    </message>
    <message>
        <source>Lines Numbers</source>
        <translation>Čísla riadkov</translation>
    </message>
    <message>
        <source>Save page</source>
        <translation>Uložiť stránku</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Otvoriť stránku</translation>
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
        <translation>Zachovať pomer strán</translation>
    </message>
    <message>
        <source>Create Gallery</source>
        <translation>Vytvoriť galériu</translation>
    </message>
    <message>
        <source>Destination Path : (bez posledneho lomitka) </source>
        <translation>Cieľový priečinok : (bez posledného lomítka) </translation>
    </message>
    <message>
        <source>Nazov originalnych suborov (nieco[counter].*)</source>
        <translation>Názov originálnych súborov (niečo[counter].*)</translation>
    </message>
    <message>
        <source>Nazvy thumbnailov (nieco[counter].jpg)</source>
        <translation>Názvy thumbnailov (niečo[counter].jpg)</translation>
    </message>
    <message>
        <source>Sirka : </source>
        <translation>Šírka : </translation>
    </message>
    <message>
        <source>Vyska : </source>
        <translation>Výška : </translation>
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
        <translation>Súbor</translation>
    </message>
    <message>
        <source>Open ...</source>
        <translation>Otvoriť ...</translation>
    </message>
    <message>
        <source>Save as ...</source>
        <translation>Uložiť ako ...</translation>
    </message>
    <message>
        <source>Prefereneces ...</source>
        <translation>Nastavenia ...</translation>
    </message>
    <message>
        <source>Generate HTML ...</source>
        <translation>Generovať HTML ...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Zobraziť</translation>
    </message>
    <message>
        <source>Files added to gallery</source>
        <translation>Súbory pridané do galérie</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Šablóna</translation>
    </message>
    <message>
        <source>New ...</source>
        <translation>Nová ...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložiť</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomocník</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programe</translation>
    </message>
    <message>
        <source>About Lumora</source>
        <translation>O programe Lumora</translation>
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
</context>
<context>
    <name>lumora::PreviewPicture</name>
    <message>
        <source>Cannot read BMP file %1: not a regular file</source>
        <translation>Súbor BMP %1 sa nedá prečítať: nie je to obyčajný súbor</translation>
    </message>
    <message>
        <source>Cannot read BMP file %1: %2</source>
        <translation>Súbor BMP %1 sa nedá prečítať: %2</translation>
    </message>
    <message>
        <source>Cannot read BMP file %1: the picture has %2x%3 pixels, more than %4 that can be read</source>
        <translation>Súbor BMP %1 sa nedá prečítať: obrázok má %2 x %3 pixelov, viac ako %4, ktoré sa dajú prečítať</translation>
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
        <translation>Zrušiť</translation>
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
    <message>
        <source>Cannot open %1: no program of the desktop opens it</source>
        <translation>%1 sa nedá otvoriť: žiadny program pracovnej plochy ho neotvára</translation>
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
