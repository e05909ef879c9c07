<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk">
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
        <source>A thumbnail of %1 x %2 pixels cannot be made: each side must be from 1 to 65500</source>
        <translation>Náhľad s rozmermi %1 x %2 pixelov sa nedá urobiť: každá strana musí mať od 1 do 65500</translation>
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
</context>
</TS>
