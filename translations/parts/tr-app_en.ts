<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="nl">
<context>
    <name>brixel::ControlBuilders</name>
    <message>
        <source>Fotostrook</source>
        <translation>Photo strip</translation>
    </message>
</context>
<context>
    <name>brixel::Dialogs</name>
    <message>
        <source>Waarschuwing</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Foutmelding</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informatie</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Akkoord</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nee</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Annuleren</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Voorbeeld</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>brixel::ErrorReport</name>
    <message>
        <source>Er is een onbekende fout opgetreden.</source>
        <translation>An unknown error has occurred.</translation>
    </message>
</context>
<context>
    <name>brixel::HeaderBand</name>
    <message>
        <source>Kop</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Brixel logo</source>
        <translation>Brixel logo</translation>
    </message>
</context>
<context>
    <name>brixel::PhotoRow</name>
    <message>
        <source>Grootte</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Bestandsnaam</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Pad</source>
        <translation>Path</translation>
    </message>
</context>
<context>
    <name>brixel::TFormExport</name>
    <message>
        <source>FOTOS</source>
        <translation>PHOTOS</translation>
    </message>
    <message>
        <source>FOTOS + MAP</source>
        <translation>PHOTOS + FOLDER</translation>
    </message>
    <message>
        <source>HTML</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>Soort</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Regel</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Lijst</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Alles kopieeren</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Exporteren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Eenvoudig al uw foto's verkleinen, bewerken en mailen...</source>
        <translation>Easily resize, edit and e-mail all your photos...</translation>
    </message>
    <message>
        <source>Hieronder kun je eenvoudig een lijst realiseren van alle foto's om bijv. op je website te plaatsen.</source>
        <translation>Below you can easily make a list of all photos, for example to put on your website.</translation>
    </message>
</context>
<context>
    <name>brixel::TFormMain</name>
    <message>
        <source>Eenvoudig al uw foto's verkleinen, bewerken en mailen...</source>
        <translation>Easily resize, edit and e-mail all your photos...</translation>
    </message>
    <message>
        <source>%1 | Meridox Custommode</source>
        <translation>%1 | Meridox custom mode</translation>
    </message>
    <message>
        <source>De map %1 kan niet worden geopend: de map bestaat niet.</source>
        <translation>The folder %1 cannot be opened: the folder does not exist.</translation>
    </message>
    <message>
        <source>De map %1 kan niet worden geopend: er is geen bestandsbeheerder gevonden.</source>
        <translation>The folder %1 cannot be opened: no file manager was found.</translation>
    </message>
    <message>
        <source>FTP Gegevens</source>
        <translation>FTP Details</translation>
    </message>
    <message>
        <source>Opslaan</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Emailinstellingen</source>
        <translation>E-mail settings</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Wizard</translation>
    </message>
    <message>
        <source>Stappen</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Stap 1 en 2</source>
        <translation>Steps 1 and 2</translation>
    </message>
    <message>
        <source>Paginarand</source>
        <translation>Page border</translation>
    </message>
    <message>
        <source>Stappen 1 en 2</source>
        <translation>Steps 1 and 2</translation>
    </message>
    <message>
        <source>Stap 1: Foto's selecteren</source>
        <translation>Step 1: Select photos</translation>
    </message>
    <message>
        <source>Stap 2: Formaat instellen</source>
        <translation>Step 2: Set size</translation>
    </message>
    <message>
        <source>Stap 3: Overzicht aangepaste foto's</source>
        <translation>Step 3: Overview of converted photos</translation>
    </message>
    <message>
        <source>Fotostrook</source>
        <translation>Photo strip</translation>
    </message>
    <message>
        <source>Knoppenbalk</source>
        <translation>Button bar</translation>
    </message>
    <message>
        <source>Voortgang</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Ga verder </source>
        <translation>Continue </translation>
    </message>
    <message>
        <source>Ga verder</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Opnieuw beginnen</source>
        <translation>Start over</translation>
    </message>
    <message>
        <source>Met "Dezelfde map" en "Dezelfde bestandsnamen" zou elke foto het origineel overschrijven.
<byte value="xd" />Kies "Nieuwe bestandsnamen" of "Unieke bestandsnamen", of een andere plek voor de foto's.</source>
        <translation>With "Same folder" and "Same file names" every photo would overwrite its original.
<byte value="xd" />Choose "New file names" or "Unique file names", or another place for the photos.</translation>
    </message>
    <message>
        <source>naast elke foto, in dezelfde map</source>
        <translation>next to each photo, in the same folder</translation>
    </message>
    <message>
        <source>in de submap "%1" naast elke foto</source>
        <translation>in the subfolder "%1" next to each photo</translation>
    </message>
    <message>
        <source>Wilt u opnieuw beginnen?
<byte value="xd" />Uw geselecteerde foto's blijven geselecteerd.</source>
        <translation>Do you want to start over?
<byte value="xd" />Your selected photos stay selected.</translation>
    </message>
    <message>
        <source>Om verder te gaan moet u minimaal 1 foto toevoegen!</source>
        <translation>To continue, add at least 1 photo!</translation>
    </message>
    <message>
        <source>U heeft geen doelmap geselecteerd. Wilt u nu een doelmap selecteren?</source>
        <translation>You have not selected a target folder. Do you want to select one now?</translation>
    </message>
    <message>
        <source>U heeft geen naam submap ingevuld!</source>
        <translation>You have not entered a subfolder name!</translation>
    </message>
    <message>
        <source>U kunt niet verkleinen omdat er geen afmetingen aanwezig zijn. Wilt u nu een afmeting aanmaken?</source>
        <translation>You cannot resize because there are no size profiles yet. Do you want to create a size profile now?</translation>
    </message>
    <message>
        <source>U heeft geen soort afmeting geselecteerd!</source>
        <translation>You have not selected a size profile!</translation>
    </message>
    <message>
        <source>U heeft geen breedte ingevuld! Vul een 0 in als deze variabel moet blijven.</source>
        <translation>You have not entered a width! Enter 0 to leave it variable.</translation>
    </message>
    <message>
        <source>U heeft geen hoogte ingevuld! Vul een 0 in als deze variabel moet blijven.</source>
        <translation>You have not entered a height! Enter 0 to leave it variable.</translation>
    </message>
    <message>
        <source>Breedte of hoogte moet minimaal groter zijn dan 0.</source>
        <translation>Width or height must be greater than 0.</translation>
    </message>
    <message>
        <source>U heeft geen watermerk/logo geselecteerd.
<byte value="xd" />Let op: Watermerk/logo invoegen staat aangevinkt!</source>
        <translation>You have not selected a watermark/logo.
<byte value="xd" />Note: adding a watermark/logo is checked!</translation>
    </message>
    <message>
        <source>Watermerk/logo kan niet worden gevonden.
<byte value="xd" />Selecteer een bestaand watermerk/logo!</source>
        <translation>The watermark/logo cannot be found.
<byte value="xd" />Select an existing watermark/logo!</translation>
    </message>
    <message>
        <source>U heeft geen tekst ingevuld.
<byte value="xd" />Let op: Tekst invoegen staat aangevinkt!</source>
        <translation>You have not entered any text.
<byte value="xd" />Note: adding text is checked!</translation>
    </message>
    <message>
        <source>Wilt u nu alle geselecteerde foto's aanpassen?
<byte value="xd" />Doelmap: %1
<byte value="xd" />Aantal foto's: %2</source>
        <translation>Do you want to convert all selected photos now?
<byte value="xd" />Target folder: %1
<byte value="xd" />Number of photos: %2</translation>
    </message>
    <message>
        <source>Doelmap kan niet worden aangemaakt. Controleer of deze correct is ingevuld!</source>
        <translation>The target folder cannot be created. Check that it has been entered correctly!</translation>
    </message>
</context>
<context>
    <name>brixel::TFormProgress</name>
    <message>
        <source>Voortgang</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Action:</source>
        <translation>Action:</translation>
    </message>
    <message>
        <source>Logboek</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Stoppen</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Eenvoudig al uw foto's verkleinen, bewerken en mailen...</source>
        <translation>Easily resize, edit and e-mail all your photos...</translation>
    </message>
    <message>
        <source>Weet u zeker dat u nu wilt stoppen met resizen?</source>
        <translation>Are you sure you want to stop resizing now?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
