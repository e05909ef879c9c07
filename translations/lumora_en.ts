<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>lumora::AlbumViewer</name>
    <message>
        <source>Close the picture</source>
        <translation>Close the picture</translation>
    </message>
    <message>
        <source>Zoom in or out</source>
        <translation>Zoom in or out</translation>
    </message>
    <message>
        <source>Previous picture</source>
        <translation>Previous picture</translation>
    </message>
    <message>
        <source>Next picture</source>
        <translation>Next picture</translation>
    </message>
    <message>
        <source>Download the original</source>
        <translation>Download the original</translation>
    </message>
    <message>
        <source>The picture cannot be loaded</source>
        <translation>The picture cannot be loaded</translation>
    </message>
    <message>
        <source>language code of the album pages: en</source>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>lumora::BrowsePage</name>
    <message>
        <source>Up ...</source>
        <translation>Up ...</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Add folder</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>View </source>
        <translation>View</translation>
    </message>
    <message>
        <source>Add to gallery</source>
        <translation>Add to gallery</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>&amp;Icons</translation>
    </message>
    <message>
        <source>Small Icons</source>
        <translation>&amp;Small icons</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>List</source>
        <translation>&amp;List</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Cannot be done</source>
        <translation>Cannot be done</translation>
    </message>
    <message>
        <source>Folders are not deleted from here; nothing was deleted</source>
        <translation>Folders are not deleted from here; nothing was deleted</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Delete file %1?</source>
        <translation>Delete the file %1?</translation>
    </message>
    <message>
        <source>Cannot delete file %1: %2</source>
        <translation>Cannot delete file %1: %2</translation>
    </message>
    <message>
        <source>Not shown: %1</source>
        <translation>Not shown: %1</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Pictures (%1)</translation>
    </message>
</context>
<context>
    <name>lumora::CommandLine</name>
    <message>
        <source>Shows this help and ends.</source>
        <translation>Shows this help and ends.</translation>
    </message>
    <message>
        <source>Shows the version and ends.</source>
        <translation>Shows the version and ends.</translation>
    </message>
    <message>
        <source>A file or folder for the gallery list.</source>
        <translation>A file or folder for the gallery list.</translation>
    </message>
    <message>
        <source>&quot;lumora --help&quot; lists the options.</source>
        <translation>&quot;lumora --help&quot; lists the options.</translation>
    </message>
    <message>
        <source>Makes web galleries from photos and pictures. The windows open with the
files and folders given in the gallery list, as &quot;Add to gallery&quot; adds them:
a folder adds every picture below it, or only its *.JPG files when the
preferences say so.</source>
        <translation>Makes web galleries from photos and pictures. The windows open with the
files and folders given in the gallery list, as &quot;Add to gallery&quot; adds them:
a folder adds every picture below it, or only its *.JPG files when the
preferences say so.</translation>
    </message>
    <message>
        <source>Not added to the gallery: no such file or folder.</source>
        <translation>Not added to the gallery: no such file or folder.</translation>
    </message>
</context>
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
    <message>
        <source>Another run is making a gallery in %1</source>
        <translation>Another run is making a gallery in %1; create the gallery again when it has ended</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Reason: %1</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>A thumbnail of %1 x %2 pixels cannot be made: each side must be from 1 to %3</source>
        <translation>A thumbnail of %1 x %2 pixels cannot be made: each side must be from 1 to %3</translation>
    </message>
    <message>
        <source>The picture %1 has %2 x %3 pixels: a JPEG copy cannot be made, as each side must be from 1 to %4</source>
        <translation>The picture %1 has %2 x %3 pixels: a JPEG copy cannot be made, as each side must be from 1 to %4</translation>
    </message>
    <message>
        <source>The destination folder is empty</source>
        <translation>The destination folder is empty</translation>
    </message>
    <message>
        <source>The name of the full-size files cannot be &apos;%1&apos;: it must not be empty, &quot;.&quot; or &quot;..&quot;, nor hold a slash</source>
        <translation>The name of the full-size files cannot be &apos;%1&apos;: it must not be empty, &quot;.&quot; or &quot;..&quot;, nor hold a slash</translation>
    </message>
    <message>
        <source>The name of the thumbnails cannot be &apos;%1&apos;: it must not be empty, &quot;.&quot; or &quot;..&quot;, nor hold a slash</source>
        <translation>The name of the thumbnails cannot be &apos;%1&apos;: it must not be empty, &quot;.&quot; or &quot;..&quot;, nor hold a slash</translation>
    </message>
    <message>
        <source>Cannot create folder %1</source>
        <translation>Cannot create folder %1</translation>
    </message>
    <message>
        <source>Cannot lock the gallery with %1</source>
        <translation>Cannot lock the gallery with %1</translation>
    </message>
    <message>
        <source>The thumbnail density must be 1 or 2, not %1</source>
        <translation>The thumbnail density must be 1 or 2, not %1</translation>
    </message>
    <message>
        <source>Thumbnails of %1 x %2 at density %3 would be larger than %4 pixels a side</source>
        <translation>Thumbnails of %1 x %2 at density %3 would be larger than %4 pixels a side</translation>
    </message>
    <message>
        <source>The album&apos;s file %1 is missing</source>
        <translation>The album&apos;s file %1 is missing</translation>
    </message>
    <message>
        <source>Cannot read the picture %1: this program reads only JPEG and HEIF pictures</source>
        <translation>Cannot read the picture %1: this program reads only JPEG and HEIF pictures</translation>
    </message>
    <message>
        <source>Cannot read the HEIF picture %1</source>
        <translation>Cannot read the HEIF picture %1</translation>
    </message>
    <message>
        <source>The HEIF file %1 is larger than the %2 MB that can be read</source>
        <translation>The HEIF file %1 is larger than the %2 MB that can be read</translation>
    </message>
    <message>
        <source>the picture has no size</source>
        <translation>the picture has no size</translation>
    </message>
    <message>
        <source>it is drawn on a canvas of %1 x %2 pixels, larger than the %3 x %4 it declares</source>
        <translation>it is drawn on a canvas of %1 x %2 pixels, larger than the %3 x %4 it declares</translation>
    </message>
    <message>
        <source>libheif gave no 8-bit RGB picture</source>
        <translation>libheif gave no 8-bit RGB picture</translation>
    </message>
    <message>
        <source>libheif gave a picture of another size than it declared</source>
        <translation>libheif gave a picture of another size than it declared</translation>
    </message>
    <message>
        <source>A display copy of at most %1 pixels cannot be made: its longest side must be from 1 to %2</source>
        <translation>A display copy of at most %1 pixels cannot be made: its longest side must be from 1 to %2</translation>
    </message>
    <message>
        <source>The view copies&apos; longest side must be from 0 to %1, not %2</source>
        <translation>The view copies&apos; longest side must be from 0 to %1, not %2</translation>
    </message>
</context>
<context>
    <name>lumora::EditPage</name>
    <message>
        <source>New page</source>
        <translation>New page</translation>
    </message>
    <message>
        <source>Open page ...</source>
        <translation>Open page ...</translation>
    </message>
    <message>
        <source>Save page ...</source>
        <translation>Save page ...</translation>
    </message>
    <message>
        <source>Vlozit</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Gallery elements</source>
        <translation>Gallery elements</translation>
    </message>
    <message>
        <source>Nazov</source>
        <translation>Tit&amp;le</translation>
    </message>
    <message>
        <source>Thumbnaily</source>
        <translation>T&amp;humbnails</translation>
    </message>
    <message>
        <source>Standart HTML elements</source>
        <translation>Standard HTML elements</translation>
    </message>
    <message>
        <source>Nadstavenia Zobrazenia</source>
        <translation>Display settings</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>&amp;Word wrap</translation>
    </message>
    <message>
        <source>Text size :</source>
        <translation>Te&amp;xt size :</translation>
    </message>
    <message>
        <source>Lines Numbers</source>
        <translation>Line &amp;numbers</translation>
    </message>
    <message>
        <source>Save page</source>
        <translation>Save page</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Open page</translation>
    </message>
    <message>
        <source>The page has no table of thumbnails: the gallery&apos;s page would show none of its pictures.</source>
        <translation>The page has no table of thumbnails: the gallery&apos;s page would show none of its pictures.</translation>
    </message>
    <message>
        <source>Add the table of the gallery&apos;s pictures in %1 columns, as &quot;Thumbnaily&quot; does?</source>
        <translation>Add the table of the gallery&apos;s pictures in %1 columns, as &quot;Thumbnails&quot; does?</translation>
    </message>
    <message>
        <source>Add the table</source>
        <translation>Add the table</translation>
    </message>
    <message>
        <source>Go on without it</source>
        <translation>Go on without it</translation>
    </message>
</context>
<context>
    <name>lumora::GalleryAdditions</name>
    <message numerus="yes">
        <source>Passed over %n file(s) that are not pictures.</source>
        <translation>
            <numerusform>Passed over %n file that is not a picture.</numerusform>
            <numerusform>Passed over %n files that are not pictures.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>lumora::GalleryListWindow</name>
    <message>
        <source>Files added to gallery</source>
        <translation>Files added to gallery</translation>
    </message>
    <message>
        <source>Polozky mozete zmazat stlacenim Delete.</source>
        <translation>Press Delete to remove the selected entries.</translation>
    </message>
    <message>
        <source>Sort by &amp;date taken</source>
        <translation>Sort by &amp;date taken</translation>
    </message>
    <message>
        <source>Sort by &amp;name</source>
        <translation>Sort by &amp;name</translation>
    </message>
    <message>
        <source>&amp;Undo sort</source>
        <translation>&amp;Undo sort</translation>
    </message>
</context>
<context>
    <name>lumora::GeneratePage</name>
    <message>
        <source>Gallery</source>
        <translation>Gallery</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <translation>Thumbnails</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Keep &amp;aspect ratio</translation>
    </message>
    <message>
        <source>Create Gallery</source>
        <translation>&amp;Create Gallery</translation>
    </message>
    <message>
        <source>Destination Path : (bez posledneho lomitka) </source>
        <translation>&amp;Destination folder : (without the last slash) </translation>
    </message>
    <message>
        <source>Nazov originalnych suborov (nieco[counter].*)</source>
        <translation>Na&amp;me of the full-size files (name[counter].*)</translation>
    </message>
    <message>
        <source>Nazvy thumbnailov (nieco[counter].jpg)</source>
        <translation>Name of the t&amp;humbnails (name[counter].jpg)</translation>
    </message>
    <message>
        <source>Sirka : </source>
        <translation>&amp;Width :</translation>
    </message>
    <message>
        <source>Vyska : </source>
        <translation>H&amp;eight :</translation>
    </message>
</context>
<context>
    <name>lumora::LineNumberGutter</name>
    <message>
        <source>Line numbers, from 0. With Word Wrap on, every displayed line has a number: the parts of a wrapped line after its first have lighter numbers.</source>
        <translation>Line numbers, from 0. With word wrap on, every displayed line has a number: the parts of a wrapped line after its first have lighter numbers.</translation>
    </message>
</context>
<context>
    <name>lumora::MainWindow</name>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Open ...</source>
        <translation>&amp;Open ...</translation>
    </message>
    <message>
        <source>Save as ...</source>
        <translation>Save &amp;as ...</translation>
    </message>
    <message>
        <source>Prefereneces ...</source>
        <translation>&amp;Preferences ...</translation>
    </message>
    <message>
        <source>Generate HTML ...</source>
        <translation>&amp;Generate HTML ...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Files added to gallery</source>
        <translation>&amp;Files added to gallery</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>&amp;Template</translation>
    </message>
    <message>
        <source>New ...</source>
        <translation>&amp;New ...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>About Lumora</source>
        <translation>About Lumora</translation>
    </message>
</context>
<context>
    <name>lumora::MakeHelp</name>
    <message>
        <source>thumbnail size, 1 to 65500 pixels a side (default 100x100)</source>
        <translation>thumbnail size, 1 to 65500 pixels a side (default 100x100)</translation>
    </message>
    <message>
        <source>base names of the copies and thumbnails (default orig,thumb)</source>
        <translation>base names of the copies and thumbnails (default orig,thumb)</translation>
    </message>
    <message>
        <source>save this page file as DEST/index.html instead of a new page</source>
        <translation>save this page file as DEST/index.html instead of a new page</translation>
    </message>
    <message>
        <source>columns of the new page&apos;s thumbnail table (default 6)</source>
        <translation>columns of the new page&apos;s thumbnail table (default 6)</translation>
    </message>
    <message>
        <source>write no DEST/index.html</source>
        <translation>write no DEST/index.html</translation>
    </message>
    <message>
        <source>make every picture again, not only what changed</source>
        <translation>make every picture again, not only what changed</translation>
    </message>
    <message>
        <source>at a picture that cannot be read: stop (default) or skip</source>
        <translation>at a picture that cannot be read: stop (default) or skip</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>show this help and exit</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>show the version and exit</translation>
    </message>
    <message>
        <source>Usage: lumora-make [OPTIONS] DEST PATH...
Make a web gallery in the folder DEST from the pictures PATH, without windows.
</source>
        <translation>Usage: lumora-make [OPTIONS] DEST PATH...
Make a web gallery in the folder DEST from the pictures PATH, without windows.
</translation>
    </message>
    <message>
        <source>With --on-error skip, a picture that cannot be read (missing, not a JPEG, damaged or
too large) gets a plain gray picture of the thumbnail&apos;s size as both its files, and
the run goes on; the next run tries it again. A DEST that cannot be written to stops
the run either way.
</source>
        <translation>With --on-error skip, a picture that cannot be read (missing, not a JPEG, damaged or
too large) gets a plain gray picture of the thumbnail&apos;s size as both its files, and
the run goes on; the next run tries it again. A DEST that cannot be written to stops
the run either way.
</translation>
    </message>
    <message>
        <source>Options:
</source>
        <translation>Options:
</translation>
    </message>
    <message>
        <source>Example:
  lumora-make --size 160x120 --title &quot;Holiday 2026&quot; ~/www/holiday ~/Pictures/holiday
</source>
        <translation>Example:
  lumora-make --size 160x120 --title &quot;Holiday 2026&quot; ~/www/holiday ~/Pictures/holiday
</translation>
    </message>
    <message>
        <source>stop with status 1 if another run is writing into DEST, not wait</source>
        <translation>stop with status 1 if another run is writing into DEST, not wait</translation>
    </message>
    <message>
        <source>One run at a time writes into a DEST. A run that finds another one there waits for it
and says so on standard error (&quot;waiting for another run into DEST&quot;); with --no-wait
it stops instead, writing nothing. The lock is taken on DEST/.lumora-lock, an empty
file, and ends with the program that holds it, however that program ends.
</source>
        <translation>One run at a time writes into a DEST. A run that finds another one there waits for it
and says so on standard error (&quot;waiting for another run into DEST&quot;); with --no-wait
it stops instead, writing nothing. The lock is taken on DEST/.lumora-lock, an empty
file, and ends with the program that holds it, however that program ends.
</translation>
    </message>
    <message>
        <source>Ctrl+C (SIGINT) or SIGTERM stops the run before its next picture: the pictures in
place are whole, the page is not written, and the same command run again finishes
the gallery, making only what is missing. Waiting for another run stops the same way.
</source>
        <translation>Ctrl+C (SIGINT) or SIGTERM stops the run before its next picture: the pictures in
place are whole, the page is not written, and the same command run again finishes
the gallery, making only what is missing. Waiting for another run stops the same way.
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
        <translation>Exit status:
  0  every picture was made (or was in place already)
  1  the run stopped at an error (the pictures before the failing one are in place),
     or with --no-wait another run was writing into DEST (nothing was written)
  2  the command line is wrong; nothing was written
  3  the run completed, but pictures that could not be read were skipped: each is
     listed on standard error with its reason, even with --quiet
  130  Ctrl+C (SIGINT) stopped the run; 143: SIGTERM did. The pictures made are in
     place, the page is not written
</translation>
    </message>
    <message>
        <source>copy no orientation or colour profile from the photos</source>
        <translation>copy no orientation or colour profile from the photos</translation>
    </message>
    <message>
        <source>stretch to WxH (default), crop to fill it, or fit inside it</source>
        <translation>stretch to WxH (default), crop to fill it, or fit inside it</translation>
    </message>
    <message>
        <source>each thumbnail pixel the average of the area it covers</source>
        <translation>each thumbnail pixel the average of the area it covers</translation>
    </message>
    <message>
        <source>pictures made at the same time, 1 to 64 (default: one per core)</source>
        <translation>pictures made at the same time, 1 to 64 (default: one per core)</translation>
    </message>
    <message>
        <source>show no progress line and no summary</source>
        <translation>show no progress line and no summary</translation>
    </message>
    <message>
        <source>A progress line is shown when standard error is a terminal, cut to its width. A run
that completes ends with one line on standard error, terminal or not, such as
  27 pictures: 3 made, 24 unchanged, 0 skipped, 2 removed, in 1.2 s; page DEST/index.html
(no &quot;; page ...&quot; with --no-page). --quiet shows neither. Errors go to standard error.
</source>
        <translation>A progress line is shown when standard error is a terminal, cut to its width. A run
that completes ends with one line on standard error, terminal or not, such as
  27 pictures: 3 made, 24 unchanged, 0 skipped, 2 removed, in 1.2 s; page DEST/index.html
(no &quot;; page ...&quot; with --no-page). --quiet shows neither. Errors go to standard error.
</translation>
    </message>
    <message>
        <source>from a folder, add every picture (all, default) or only *.JPG (jpg)</source>
        <translation>from a folder, add every picture (all, default) or only *.JPG (jpg)</translation>
    </message>
    <message>
        <source>name each file passed over as not a picture</source>
        <translation>name each file passed over as not a picture</translation>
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
        <translation>Each PATH is a picture, or a folder giving every picture in it and its sub-folders, as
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
</translation>
    </message>
    <message>
        <source>the new page&apos;s title (album pages: DEST&apos;s folder name by default)</source>
        <translation>the new page&apos;s title (album pages: DEST&apos;s folder name by default)</translation>
    </message>
    <message>
        <source>DEST/index.html: a table page (table, default) or album pages (album)</source>
        <translation>DEST/index.html: a table page (table, default) or album pages (album)</translation>
    </message>
    <message>
        <source>pictures an album page at most (default 500; 0: all on one page)</source>
        <translation>pictures an album page at most (default 500; 0: all on one page)</translation>
    </message>
    <message>
        <source>thumbnails made at 1 or 2 times their size on the page (album: 2)</source>
        <translation>thumbnails made at 1 or 2 times their size on the page (album: 2)</translation>
    </message>
    <message>
        <source>number the pictures as given (default), by name or by date taken</source>
        <translation>number the pictures as given (default), by name or by date taken</translation>
    </message>
    <message>
        <source>--sort name numbers the pictures in the natural order of their file names, folders
left out: IMG_2 before img_3 before IMG_10 (numbers by their value, case ignored,
accents as the locale sorts them). --sort date numbers them in the order they were
taken: a JPEG or HEIF photo&apos;s EXIF date (DateTimeOriginal, with its fractions of a
second and its offset from UTC), else the file&apos;s modification time; equal times by
name. Of a JPEG only the start is read.
</source>
        <translation>--sort name numbers the pictures in the natural order of their file names, folders
left out: IMG_2 before img_3 before IMG_10 (numbers by their value, case ignored,
accents as the locale sorts them). --sort date numbers them in the order they were
taken: a JPEG or HEIF photo&apos;s EXIF date (DateTimeOriginal, with its fractions of a
second and its offset from UTC), else the file&apos;s modification time; equal times by
name. Of a JPEG only the start is read.
</translation>
    </message>
    <message>
        <source>album view copies&apos; longest side, 0 to 65500 (default 2048; 0: none)</source>
        <translation>album view copies&apos; longest side, 0 to 65500 (default 2048; 0: none)</translation>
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
        <translation>With --page-style album the run writes DEST/index.html itself when it completes (and
index-2.html ... past --per-page pictures), with the files it uses in DEST/assets:
rows of thumbnails that keep each picture&apos;s proportions (--shape is then fit unless
given), made at twice their size for sharp screens (--thumb-density 2), and a viewer
that shows each picture large over the page, Left and Right moving between them, and
offers its full-size copy as a download. The viewer shows DEST/view/view&lt;n&gt;.jpg, a
copy at most --view-size pixels on its longest side made from the same decode, for
each picture larger than that; a smaller one it shows as its full-size copy.
</translation>
    </message>
    <message>
        <source>A run into a DEST made before makes only the pictures whose source, thumbnail size,
shape or smoothing, or names changed, or whose files in DEST did, and leaves the
others as they are; a new --view-size makes only the view copies again. What it
needs for that is kept in DEST/.lumora-record, which names no source file, only a
hash of its path. --all makes every picture again.
</source>
        <translation>A run into a DEST made before makes only the pictures whose source, thumbnail size,
shape or smoothing, or names changed, or whose files in DEST did, and leaves the
others as they are; a new --view-size makes only the view copies again. What it
needs for that is kept in DEST/.lumora-record, which names no source file, only a
hash of its path. --all makes every picture again.
</translation>
    </message>
    <message>
        <source>album captions from: the photos (metadata, default), filename, none</source>
        <translation>album captions from: the photos (metadata, default), filename, none</translation>
    </message>
    <message>
        <source>An album picture&apos;s caption (--captions metadata) is its photo&apos;s own description, as
a photo manager writes it (XMP, IPTC or EXIF; a camera&apos;s boilerplate is none): the
thumbnail&apos;s alt text and title, and the viewer&apos;s line under the picture, with the
date taken. A photo without one shows none, its file name then the alt text. Nothing
else of a photo&apos;s metadata reaches the pages. --captions filename shows the file
names instead, --captions none no captions.
</source>
        <translation>An album picture&apos;s caption (--captions metadata) is its photo&apos;s own description, as
a photo manager writes it (XMP, IPTC or EXIF; a camera&apos;s boilerplate is none): the
thumbnail&apos;s alt text and title, and the viewer&apos;s line under the picture, with the
date taken. A photo without one shows none, its file name then the alt text. Nothing
else of a photo&apos;s metadata reaches the pages. --captions filename shows the file
names instead, --captions none no captions.
</translation>
    </message>
</context>
<context>
    <name>lumora::MakeMessages</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unknown option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 wants a value: %1 %2</source>
        <translation>%1 wants a value: %1 %2</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>--size wants WIDTHxHEIGHT, not &apos;%1&apos;</source>
        <translation>--size wants WIDTHxHEIGHT, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--names wants FULL,THUMB, not &apos;%1&apos;</source>
        <translation>--names wants FULL,THUMB, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--on-error wants stop or skip, not &apos;%1&apos;</source>
        <translation>--on-error wants stop or skip, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--page and --no-page cannot go together</source>
        <translation>--page and --no-page cannot go together</translation>
    </message>
    <message>
        <source>missing DEST, the gallery folder</source>
        <translation>missing DEST, the gallery folder</translation>
    </message>
    <message>
        <source>missing PATH, the pictures or folders to put in</source>
        <translation>missing PATH, the pictures or folders to put in</translation>
    </message>
    <message>
        <source>no such file or folder: %1</source>
        <translation>no such file or folder: %1</translation>
    </message>
    <message>
        <source>Try &apos;lumora-make --help&apos; for more information.</source>
        <translation>Try &apos;lumora-make --help&apos; for more information.</translation>
    </message>
    <message>
        <source>picture %1 of %2, %3 MP/s, %4 elapsed</source>
        <translation>picture %1 of %2, %3 MP/s, %4 elapsed</translation>
    </message>
    <message>
        <source>picture %1 of %2, %3 MP/s, %4 elapsed, %5 left</source>
        <translation>picture %1 of %2, %3 MP/s, %4 elapsed, %5 left</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>skipped %1: %2</translation>
    </message>
    <message>
        <source>%1 of %2 pictures could not be read; a gray picture stands in for each</source>
        <translation>%1 of %2 pictures could not be read; a gray picture stands in for each</translation>
    </message>
    <message>
        <source>waiting for another run into %1</source>
        <translation>waiting for another run into %1</translation>
    </message>
    <message>
        <source>stopped by %1 with %2 of %3 pictures in place and no page written; the same command finishes the gallery</source>
        <translation>stopped by %1 with %2 of %3 pictures in place and no page written; the same command finishes the gallery</translation>
    </message>
    <message>
        <source>stopped by %1 while waiting for another run into %2; nothing written</source>
        <translation>stopped by %1 while waiting for another run into %2; nothing written</translation>
    </message>
    <message>
        <source>--shape wants stretch, crop or fit, not &apos;%1&apos;</source>
        <translation>--shape wants stretch, crop or fit, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--jobs must be from 1 to %1, not %2</source>
        <translation>--jobs must be from 1 to %1, not %2</translation>
    </message>
    <message>
        <source>DEST is empty: name the gallery folder</source>
        <translation>DEST is empty: name the gallery folder</translation>
    </message>
    <message>
        <source>running without a lock on %1: %2</source>
        <translation>running without a lock on %1: %2</translation>
    </message>
    <message>
        <source>picture %1 of %2, all up to date</source>
        <translation>picture %1 of %2, all up to date</translation>
    </message>
    <message>
        <source>1 picture: %1 made, %2 unchanged, %3 skipped, %4 removed, in %5 s</source>
        <translation>1 picture: %1 made, %2 unchanged, %3 skipped, %4 removed, in %5 s</translation>
    </message>
    <message>
        <source>1 picture: %1 made, %2 unchanged, %3 skipped, %4 removed, in %5 s; page %6</source>
        <translation>1 picture: %1 made, %2 unchanged, %3 skipped, %4 removed, in %5 s; page %6</translation>
    </message>
    <message>
        <source>%1 pictures: %2 made, %3 unchanged, %4 skipped, %5 removed, in %6 s</source>
        <translation>%1 pictures: %2 made, %3 unchanged, %4 skipped, %5 removed, in %6 s</translation>
    </message>
    <message>
        <source>%1 pictures: %2 made, %3 unchanged, %4 skipped, %5 removed, in %6 s; page %7</source>
        <translation>%1 pictures: %2 made, %3 unchanged, %4 skipped, %5 removed, in %6 s; page %7</translation>
    </message>
    <message>
        <source>--from-folders wants all or jpg, not &apos;%1&apos;</source>
        <translation>--from-folders wants all or jpg, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>passed over 1 file that is not a picture</source>
        <translation>passed over 1 file that is not a picture</translation>
    </message>
    <message>
        <source>passed over %1 files that are not pictures</source>
        <translation>passed over %1 files that are not pictures</translation>
    </message>
    <message>
        <source>--page-style wants table or album, not &apos;%1&apos;</source>
        <translation>--page-style wants table or album, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--per-page must be 0 or more, not %1</source>
        <translation>--per-page must be 0 or more, not %1</translation>
    </message>
    <message>
        <source>--thumb-density wants 1 or 2, not &apos;%1&apos;</source>
        <translation>--thumb-density wants 1 or 2, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--page and --page-style album cannot go together</source>
        <translation>--page and --page-style album cannot go together</translation>
    </message>
    <message>
        <source>--sort wants given, name or date, not &apos;%1&apos;</source>
        <translation>--sort wants given, name or date, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--captions wants metadata, filename or none, not &apos;%1&apos;</source>
        <translation>--captions wants metadata, filename or none, not &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>lumora::PreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>&amp;Make every picture again</source>
        <translation>&amp;Make every picture again</translation>
    </message>
    <message>
        <source>Also the pictures that an earlier run into the same folder left up to date</source>
        <translation>Also the pictures that an earlier run into the same folder left up to date</translation>
    </message>
    <message>
        <source>When a picture cannot be read:</source>
        <translation>When a picture cannot be read:</translation>
    </message>
    <message>
        <source>&amp;Stop the run</source>
        <translation>&amp;Stop the run</translation>
    </message>
    <message>
        <source>S&amp;kip it and go on</source>
        <translation>S&amp;kip it and go on</translation>
    </message>
    <message>
        <source>Keep orientation and colour &amp;profile</source>
        <translation>Keep orientation and colour &amp;profile</translation>
    </message>
    <message>
        <source>The gallery&apos;s pictures show the photos upright and in their true colours; nothing else of the photos&apos; metadata, such as where they were taken, goes into them</source>
        <translation>The gallery&apos;s pictures show the photos upright and in their true colours; nothing else of the photos&apos; metadata, such as where they were taken, goes into them</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <translation>Thumbnails</translation>
    </message>
    <message>
        <source>S&amp;tretch to W x H</source>
        <translation>S&amp;tretch to W x H</translation>
    </message>
    <message>
        <source>The whole picture, squeezed or stretched to the thumbnail size</source>
        <translation>The whole picture, squeezed or stretched to the thumbnail size</translation>
    </message>
    <message>
        <source>C&amp;rop to fill W x H</source>
        <translation>C&amp;rop to fill W x H</translation>
    </message>
    <message>
        <source>The largest centred part of the picture with the thumbnail size&apos;s proportions, scaled to it</source>
        <translation>The largest centred part of the picture with the thumbnail size&apos;s proportions, scaled to it</translation>
    </message>
    <message>
        <source>&amp;Fit inside W x H</source>
        <translation>&amp;Fit inside W x H</translation>
    </message>
    <message>
        <source>The whole picture with its proportions kept: one side as long as the thumbnail size&apos;s, the other shorter</source>
        <translation>The whole picture with its proportions kept: one side as long as the thumbnail size&apos;s, the other shorter</translation>
    </message>
    <message>
        <source>Smoot&amp;h thumbnails</source>
        <translation>Smoot&amp;h thumbnails</translation>
    </message>
    <message>
        <source>Each pixel of a thumbnail is the average of the part of the picture it covers, rather than one pixel of it: no jagged edges or shimmering patterns</source>
        <translation>Each pixel of a thumbnail is the average of the part of the picture it covers, rather than one pixel of it: no jagged edges or shimmering patterns</translation>
    </message>
    <message>
        <source>Gallery page:</source>
        <translation>Gallery page:</translation>
    </message>
    <message>
        <source>The page from the E&amp;dit page</source>
        <translation>The page from the E&amp;dit page</translation>
    </message>
    <message>
        <source>&quot;Create Gallery&quot; asks where to save the page the Edit page holds</source>
        <translation>&quot;Create Gallery&quot; asks where to save the page the Edit page holds</translation>
    </message>
    <message>
        <source>&amp;Album pages made by the run</source>
        <translation>&amp;Album pages made by the run</translation>
    </message>
    <message>
        <source>&quot;Create Gallery&quot; writes index.html into the destination itself: rows of thumbnails that keep each picture&apos;s proportions, sharp on every screen, and a viewer that shows the pictures large, one after another</source>
        <translation>&quot;Create Gallery&quot; writes index.html into the destination itself: rows of thumbnails that keep each picture&apos;s proportions, sharp on every screen, and a viewer that shows the pictures large, one after another</translation>
    </message>
    <message>
        <source>The destination folder&apos;s name</source>
        <translation>The destination folder&apos;s name</translation>
    </message>
    <message>
        <source>Album tit&amp;le:</source>
        <translation>Album tit&amp;le:</translation>
    </message>
    <message>
        <source>From a folder, add:</source>
        <translation>From a folder, add:</translation>
    </message>
    <message>
        <source>&amp;Every picture</source>
        <translation>&amp;Every picture</translation>
    </message>
    <message>
        <source>JPEG, HEIC, AVIF, PNG, TIFF, WebP and BMP pictures, whatever the case of their names; the other files are passed over and counted in the status bar</source>
        <translation>JPEG, HEIC, AVIF, PNG, TIFF, WebP and BMP pictures, whatever the case of their names; the other files are passed over and counted in the status bar</translation>
    </message>
    <message>
        <source>Only *.&amp;JPG files</source>
        <translation>Only *.&amp;JPG files</translation>
    </message>
    <message>
        <source>The files named *.JPG, in any case, as earlier versions added them: .jpeg, HEIC, PNG and the other pictures are left out</source>
        <translation>The files named *.JPG, in any case, as earlier versions added them: .jpeg, HEIC, PNG and the other pictures are left out</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>The caption under each picture in the viewer, also its thumbnail&apos;s alternative text: what a photo manager wrote into the photo, its file name, or nothing. Nothing else of the photos&apos; metadata reaches the pages</source>
        <translation>The caption under each picture in the viewer, also its thumbnail&apos;s alternative text: what a photo manager wrote into the photo, its file name, or nothing. Nothing else of the photos&apos; metadata reaches the pages</translation>
    </message>
    <message>
        <source>The photos&apos; own</source>
        <translation>The photos&apos; own</translation>
    </message>
    <message>
        <source>File names</source>
        <translation>File names</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>The viewer shows each picture larger than this as a copy of this size on its longest side, quick to load, and offers the full-size copy as a download; None: it shows the full-size copies</source>
        <translation>The viewer shows each picture larger than this as a copy of this size on its longest side, quick to load, and offers the full-size copy as a download; None: it shows the full-size copies</translation>
    </message>
    <message>
        <source>&amp;View copies, longest side:</source>
        <translation>&amp;View copies, longest side:</translation>
    </message>
    <message>
        <source>Capt&amp;ions:</source>
        <translation>Capt&amp;ions:</translation>
    </message>
</context>
<context>
    <name>lumora::PreviewPicture</name>
    <message>
        <source>Cannot read %1 file %2: %3</source>
        <translation>Cannot read %1 file %2: %3</translation>
    </message>
    <message>
        <source>Cannot read %1 file %2: not a regular file</source>
        <translation>Cannot read %1 file %2: not a regular file</translation>
    </message>
    <message>
        <source>Cannot read %1 file %2: the picture has %3x%4 pixels, more than %5 that can be read</source>
        <translation>Cannot read %1 file %2: the picture has %3x%4 pixels, more than %5 that can be read</translation>
    </message>
</context>
<context>
    <name>lumora::PreviewSurface</name>
    <message>
        <source>%1 cannot be shown</source>
        <translation>%1 cannot be shown</translation>
    </message>
</context>
<context>
    <name>lumora::ProgressWindow</name>
    <message>
        <source>Creating Gallery</source>
        <translation>Creating Gallery</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>lumora::Prompts</name>
    <message>
        <source>%1 already exists in %2.</source>
        <translation>%1 already exists in %2.</translation>
    </message>
    <message>
        <source>Do you want to replace it?</source>
        <translation>Do you want to replace it?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
</context>
<context>
    <name>lumora::RunReportBox</name>
    <message numerus="yes">
        <source>Cancelled: %1 of %n picture(s) made.</source>
        <translation>
            <numerusform>Cancelled: %1 of %n picture made.</numerusform>
            <numerusform>Cancelled: %1 of %n pictures made.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) made in %1 seconds.</source>
        <translation>
            <numerusform>%n picture made in %1 seconds.</numerusform>
            <numerusform>%n pictures made in %1 seconds.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) already up to date.</source>
        <translation>
            <numerusform>%n picture already up to date.</numerusform>
            <numerusform>%n pictures already up to date.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) could not be read and were skipped.</source>
        <translation>
            <numerusform>%n picture could not be read and was skipped.</numerusform>
            <numerusform>%n pictures could not be read and were skipped.</numerusform>
        </translation>
    </message>
    <message>
        <source>Open page in browser</source>
        <translation>Open page in browser</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) of an earlier run removed.</source>
        <translation>
            <numerusform>%n picture of an earlier run removed.</numerusform>
            <numerusform>%n pictures of an earlier run removed.</numerusform>
        </translation>
    </message>
    <message>
        <source>Made without the gallery folder&apos;s lock, which keeps other runs out: %1.</source>
        <translation>Made without the gallery folder&apos;s lock, which keeps other runs out: %1.</translation>
    </message>
    <message>
        <source>No browser opened the gallery&apos;s page:
%1</source>
        <translation>No browser opened the gallery&apos;s page:
%1</translation>
    </message>
</context>
<context>
    <name>lumora::ShellListView</name>
    <message>
        <source>Cannot rename %1 to %2: %3</source>
        <translation>Cannot rename %1 to %2: %3</translation>
    </message>
    <message>
        <source>a name cannot be empty or contain &quot;/&quot;</source>
        <translation>a name cannot be empty or contain &quot;/&quot;</translation>
    </message>
    <message>
        <source>it no longer exists</source>
        <translation>it no longer exists</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists</source>
        <translation>&quot;%1&quot; already exists</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>the file system refused it</source>
        <translation>the file system refused it</translation>
    </message>
    <message>
        <source>Cannot open %1: no program of the desktop opens it</source>
        <translation>Cannot open %1: no program of the desktop opens it</translation>
    </message>
</context>
<context>
    <name>lumora::SkippedPicturesWindow</name>
    <message>
        <source>Skipped pictures</source>
        <translation>Skipped pictures</translation>
    </message>
    <message>
        <source>These pictures could not be read; the gallery has a gray picture in their place.</source>
        <translation>These pictures could not be read; the gallery has a gray picture in their place.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
