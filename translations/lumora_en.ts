<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>lumora::CoreMessages</name>
    <message>
        <source>add some files first</source>
        <translation>Add some files to the gallery first.</translation>
    </message>
    <message>
        <source>Processig file :%1</source>
        <translation>Processing file : %1</translation>
    </message>
    <message>
        <source>Added files:%1</source>
        <translation>Added files: %1</translation>
    </message>
    <message>
        <source>Total size:%1kB</source>
        <translation>Total size: %1 kB</translation>
    </message>
    <message>
        <source>cooperate, please :) </source>
        <translation>Thumbnail table</translation>
    </message>
    <message>
        <source>Kolko stlpcov thumbnailov na stranku ?</source>
        <translation>How many columns of thumbnails per page?</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; is not a whole number</translation>
    </message>
    <message>
        <source>the thumbnail width is empty</source>
        <translation>the thumbnail width is empty</translation>
    </message>
    <message>
        <source>the thumbnail height is empty</source>
        <translation>the thumbnail height is empty</translation>
    </message>
    <message>
        <source>the thumbnail width is not a whole number</source>
        <translation>the thumbnail width is not a whole number</translation>
    </message>
    <message>
        <source>the thumbnail height is not a whole number</source>
        <translation>the thumbnail height is not a whole number</translation>
    </message>
    <message>
        <source>The thumbnail width must be a whole number from 1 to %1, not %2</source>
        <translation>The thumbnail width must be a whole number from 1 to %1, not %2</translation>
    </message>
    <message>
        <source>The thumbnail height must be a whole number from 1 to %1, not %2</source>
        <translation>The thumbnail height must be a whole number from 1 to %1, not %2</translation>
    </message>
    <message>
        <source>A thumbnail of %1 x %2 pixels cannot be made: each side must be from 1 to 65500</source>
        <translation>A thumbnail of %1 x %2 pixels cannot be made: each side must be from 1 to 65500</translation>
    </message>
    <message>
        <source>The number of columns must be at least 1, not %1</source>
        <translation>The number of columns must be at least 1, not %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Cannot open file %1</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Cannot create file %1</translation>
    </message>
    <message>
        <source>Cannot write file %1</source>
        <translation>Cannot write file %1</translation>
    </message>
    <message>
        <source>Cannot write file %1: %2</source>
        <translation>Cannot write file %1: %2</translation>
    </message>
    <message>
        <source>Cannot read file %1: %2</source>
        <translation>Cannot read file %1: %2</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>JPEG error #%1</translation>
    </message>
    <message>
        <source>The picture %1 declares %2 x %3 pixels, more than the %4 that can be read</source>
        <translation>The picture %1 declares %2 x %3 pixels, more than the %4 that can be read</translation>
    </message>
    <message>
        <source>The picture %1 declares %2 x %3 pixels stored in a way that needs more than %4 MB to decode</source>
        <translation>The picture %1 declares %2 x %3 pixels stored in a way that needs more than %4 MB to decode</translation>
    </message>
    <message>
        <source>Cannot start a worker thread</source>
        <translation>Cannot start a worker thread</translation>
    </message>
</context>
</TS>
