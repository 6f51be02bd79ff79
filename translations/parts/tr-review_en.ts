<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="nl">
<context>
    <name>brixel::ResultsPage</name>
    <message>
        <source>De bestandsnaam mag geen mapscheidingsteken (/ of \) bevatten en mag niet &quot;.&quot; of &quot;..&quot; zijn.</source>
        <translation>The file name cannot contain a folder separator (/ or \) and cannot be &quot;.&quot; or &quot;..&quot;.</translation>
    </message>
    <message>
        <source>De naam &quot;%1&quot; heeft geen extensie.
<byte value="xd"/>De extensie &quot;%2&quot; behouden en &quot;%3&quot; gebruiken?
<byte value="xd"/>Kies &quot;Nee&quot; voor de naam zonder extensie.</source>
        <translation>The name &quot;%1&quot; has no extension.
<byte value="xd"/>Keep the extension &quot;%2&quot; and use &quot;%3&quot;?
<byte value="xd"/>Choose &quot;No&quot; for the name without an extension.</translation>
    </message>
    <message>
        <source>Er bestaat al een bestand met de naam &quot;%1&quot;. De naam is niet gewijzigd.</source>
        <translation>A file named &quot;%1&quot; already exists. The name was not changed.</translation>
    </message>
    <message>
        <source>Paginarand</source>
        <translation>Page border</translation>
    </message>
    <message>
        <source>Overzicht</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Stap 3: Overzicht aangepaste foto&apos;s</source>
        <translation>Step 3: Overview of converted photos</translation>
    </message>
    <message>
        <source>Aangepaste foto&apos;s</source>
        <translation>Converted photos</translation>
    </message>
    <message>
        <source>Voorbeeld</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Voorbeeld van de aangepaste foto</source>
        <translation>Preview of the converted photo</translation>
    </message>
    <message>
        <source>Afbeelding roteren</source>
        <translation>Rotate image</translation>
    </message>
    <message>
        <source>Afbeelding bewerken</source>
        <translation>Edit image</translation>
    </message>
    <message>
        <source>Map openen </source>
        <translation>Open folder </translation>
    </message>
    <message>
        <source>Opties &gt;</source>
        <translation>Options &gt;</translation>
    </message>
    <message>
        <source>Foto&apos;s mailen </source>
        <translation>E-mail photos </translation>
    </message>
    <message>
        <source>Foto&apos;s uploaden </source>
        <translation>Upload photos </translation>
    </message>
    <message>
        <source>Menu aangepaste foto&apos;s</source>
        <translation>Converted photos menu</translation>
    </message>
    <message>
        <source>Map link kopieeren</source>
        <translation>Copy folder link</translation>
    </message>
    <message>
        <source>Bestandsnaam wijzigen</source>
        <translation>Rename file</translation>
    </message>
    <message>
        <source>Alle regels aanvinken</source>
        <translation>Check all rows</translation>
    </message>
    <message>
        <source>Alle regels uitvinken</source>
        <translation>Uncheck all rows</translation>
    </message>
    <message>
        <source>Email gegevens instellen</source>
        <translation>Set up e-mail details</translation>
    </message>
    <message>
        <source>FTP gegevens instellen</source>
        <translation>Set up FTP details</translation>
    </message>
    <message>
        <source>Foto&apos;s exporteren...</source>
        <translation>Export photos...</translation>
    </message>
    <message>
        <source>Map openen</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>Link is gekopieerd! U kunt de link bijv. plakken bij de bestandsnaam bij het selecteren van foto&apos;s op Facebook of Hyves.</source>
        <translation>Link copied! You can paste it, for example, into the file name box when you pick photos on Facebook or Hyves.</translation>
    </message>
    <message>
        <source>Bestandsnaam</source>
        <translation>File name</translation>
    </message>
</context>
<context>
    <name>brixel::TFormImage</name>
    <message>
        <source>%1 - Brixel</source>
        <translation>%1 - Brixel</translation>
    </message>
    <message>
        <source>Teken met de muis een raster op de foto en klik dan op &quot;Crop&quot;.</source>
        <translation>Draw a rectangle on the photo with the mouse, then click &quot;Crop&quot;.</translation>
    </message>
    <message>
        <source>Vink eerst &quot;Autosize&quot; aan: dan staat de foto op ware grootte en kunt u er een raster op tekenen.</source>
        <translation>Check &quot;Actual size&quot; first: the photo is then shown at its real size and you can draw a rectangle on it.</translation>
    </message>
    <message>
        <source>Er is geen foto om bij te snijden.</source>
        <translation>There is no photo to crop.</translation>
    </message>
    <message>
        <source>Het origineel is naar de prullenbak verplaatst: %1</source>
        <translation>The original was moved to the trash: %1</translation>
    </message>
    <message>
        <source>Er is geen prullenbak voor %1, dus het origineel kan niet bewaard worden.
<byte value="xd"/>Toch overschrijven? Kies &quot;Nee&quot; om de foto onder een andere naam op te slaan.</source>
        <translation>There is no trash for %1, so the original cannot be kept.
<byte value="xd"/>Overwrite it anyway? Choose &quot;No&quot; to save the photo under another name.</translation>
    </message>
    <message>
        <source>Het origineel staat in de prullenbak: %1</source>
        <translation>The original is in the trash: %1</translation>
    </message>
    <message>
        <source>Andere naam: JPEG, .jpg wordt toegevoegd (*)</source>
        <translation>Any other name: JPEG, .jpg is added (*)</translation>
    </message>
    <message>
        <source>Foto</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Helderheid</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Opnieuw</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Zwart/wit</source>
        <translation>Black and white</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>JPG Kwaliteit</source>
        <translation>JPEG quality</translation>
    </message>
    <message>
        <source>Autosize</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>Annuleren</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Opslaan</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Eenvoudig al uw foto&apos;s verkleinen, bewerken en mailen...</source>
        <translation>Easily resize, edit and e-mail all your photos...</translation>
    </message>
    <message>
        <source>Dit bestand kan hier niet bewerkt worden: alleen JPG-, PNG-, BMP-, GIF-, HEIC-, WebP- en AVIF-foto&apos;s kunnen geopend worden.

%1</source>
        <translation>This file cannot be edited here: only JPG, PNG, BMP, GIF, HEIC, WebP and AVIF photos can be opened.

%1</translation>
    </message>
    <message>
        <source>Breedte: %1 | Hoogte: %2</source>
        <translation>Width: %1 | Height: %2</translation>
    </message>
    <message>
        <source>Maak eerst een raster in de afbeelding.</source>
        <translation>Draw a rectangle on the image first.</translation>
    </message>
    <message>
        <source>Foto opslaan</source>
        <translation>Save photo</translation>
    </message>
</context>
</TS>
