<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="nl">
<context>
    <name>brixel::ConversionJob</name>
    <message>
        <source>Converteren is geannuleerd!</source>
        <translation>Conversion canceled!</translation>
    </message>
    <message>
        <source>Converteren is voltooid!</source>
        <translation>Conversion complete!</translation>
    </message>
    <message>
        <source>1 foto is niet geconverteerd</source>
        <translation>1 photo was not converted</translation>
    </message>
    <message numerus="yes">
        <source>%n van %1 foto&apos;s zijn niet geconverteerd</source>
        <translation>
            <numerusform>%n of %1 photos was not converted</numerusform>
            <numerusform>%n of %1 photos were not converted</numerusform>
        </translation>
    </message>
    <message>
        <source>Fout opgetreden met foto: %1 (%2)</source>
        <translation>Error with photo: %1 (%2)</translation>
    </message>
    <message>
        <source>Bezig met foto %1 van %2: %3</source>
        <translation>Converting photo %1 of %2: %3</translation>
    </message>
    <message>
        <source>Foto bestaat al! ( %1 ) Wilt u alles overschrijven?</source>
        <translation>Photo already exists! ( %1 ) Do you want to overwrite all existing photos?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1.
<byte value="xd"/>In het logboek staat per foto waarom.</source>
        <translation>%1.
<byte value="xd"/>The log says why for each photo.</translation>
    </message>
</context>
<context>
    <name>brixel::ConversionOptionsPage</name>
    <message>
        <source>JPG Kwaliteit</source>
        <translation>JPEG quality</translation>
    </message>
    <message>
        <source>Kwaliteit</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Bestandstype</source>
        <translation>File type</translation>
    </message>
    <message>
        <source>Max. grootte (kB)</source>
        <translation>Max. size (kB)</translation>
    </message>
    <message>
        <source>0 = geen limiet</source>
        <translation>0 = no limit</translation>
    </message>
    <message>
        <source>Niet vergroten</source>
        <translation>Do not enlarge</translation>
    </message>
    <message>
        <source>Meerdere afmetingen tegelijk</source>
        <translation>Several sizes at once</translation>
    </message>
    <message>
        <source>Elke foto wordt in elke aangevinkte afmeting gemaakt, elk in een eigen submap of met de naam als achtervoegsel</source>
        <translation>Each photo is made in every checked size, each in its own subfolder or with the size&apos;s name as a suffix</translation>
    </message>
    <message>
        <source>Een foto die al in het kader past, houdt zijn eigen afmetingen</source>
        <translation>A photo that already fits in the box keeps its own size</translation>
    </message>
    <message>
        <source>Standaard foto&apos;s</source>
        <translation>Standard photos</translation>
    </message>
    <message>
        <source>Stap 2: Formaat instellen</source>
        <translation>Step 2: Set size</translation>
    </message>
    <message>
        <source>Formaat en opties</source>
        <translation>Size and options</translation>
    </message>
    <message>
        <source>Doelmap</source>
        <translation>Target folder</translation>
    </message>
    <message>
        <source>Selecteer hier een map waar de foto&apos;s naar toe gekopieerd moeten worden.</source>
        <translation>Select the folder the photos are to be copied to.</translation>
    </message>
    <message>
        <source>Doelmap kiezen</source>
        <translation>Choose target folder</translation>
    </message>
    <message>
        <source>Soort afmeting</source>
        <translation>Size profile</translation>
    </message>
    <message>
        <source>Selecteer hier de soort afmeting.</source>
        <translation>Select the size profile here.</translation>
    </message>
    <message>
        <source>Nieuw afmeting aanmaken</source>
        <translation>Create a new size profile</translation>
    </message>
    <message>
        <source>Geselecteerde afmeting verwijderen</source>
        <translation>Delete the selected size profile</translation>
    </message>
    <message>
        <source>Afmetingen</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>Breedte px</source>
        <translation>Width px</translation>
    </message>
    <message>
        <source>Vul een 0 in voor een variabele breedte</source>
        <translation>Enter 0 for a variable width</translation>
    </message>
    <message>
        <source>Hoogte px</source>
        <translation>Height px</translation>
    </message>
    <message>
        <source>Vul een 0 in voor een variabele hoogte</source>
        <translation>Enter 0 for a variable height</translation>
    </message>
    <message>
        <source>Achtergrondkleur</source>
        <translation>Background color</translation>
    </message>
    <message>
        <source>Achtergrondkleur kiezen</source>
        <translation>Choose background color</translation>
    </message>
    <message>
        <source>Foto&apos;s kopieeren naar</source>
        <translation>Copy photos to</translation>
    </message>
    <message>
        <source>Dezelfde map</source>
        <translation>Same folder</translation>
    </message>
    <message>
        <source>In submap binnen dezelfde map</source>
        <translation>In a subfolder of the same folder</translation>
    </message>
    <message>
        <source>Niet kopieeren maar ga verder</source>
        <translation>Do not copy, just continue</translation>
    </message>
    <message>
        <source>Extra opties</source>
        <translation>Extra options</translation>
    </message>
    <message>
        <source>Watermerk/logo invoegen</source>
        <translation>Add watermark/logo</translation>
    </message>
    <message>
        <source>Tekst invoegen</source>
        <translation>Add text</translation>
    </message>
    <message>
        <source>Metagegevens</source>
        <translation>Metadata</translation>
    </message>
    <message>
        <source>Geen</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Zonder locatie</source>
        <translation>Without location</translation>
    </message>
    <message>
        <source>Alles</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Snel verkleinen
(iets minder scherp)</source>
        <translation>Fast resize
(slightly less sharp)</translation>
    </message>
    <message>
        <source>Snel verkleinen (iets minder scherp)</source>
        <translation>Fast resize (slightly less sharp)</translation>
    </message>
    <message>
        <source>Bestandsnamen</source>
        <translation>File names</translation>
    </message>
    <message>
        <source>Dezelfde bestandsnamen</source>
        <translation>Same file names</translation>
    </message>
    <message>
        <source>Nieuwe bestandsnamen</source>
        <translation>New file names</translation>
    </message>
    <message>
        <source>Unieke bestandsnamen</source>
        <translation>Unique file names</translation>
    </message>
    <message>
        <source>Watermerk/logo</source>
        <translation>Watermark/logo</translation>
    </message>
    <message>
        <source>Watermerk/logo kiezen</source>
        <translation>Choose watermark/logo</translation>
    </message>
    <message>
        <source>Doorzichtigheid</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>Let op: transparant logo moet een png bestand zijn!</source>
        <translation>Note: a transparent logo must be a PNG file!</translation>
    </message>
    <message>
        <source>Tekst</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Lettergrootte</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Voorvoegsel</source>
        <translation>Prefix</translation>
    </message>
    <message>
        <source>Ophoging</source>
        <translation>Start number</translation>
    </message>
    <message>
        <source>Aanvulling</source>
        <translation>Suffix</translation>
    </message>
    <message>
        <source>Extensie</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>Incl. bestandsnaam</source>
        <translation>Incl. file name</translation>
    </message>
    <message>
        <source>Voorbeeld: %1</source>
        <translation>Example: %1</translation>
    </message>
    <message>
        <source>Nieuwe naam afmeting</source>
        <translation>New size profile name</translation>
    </message>
    <message>
        <source>Vul een naam van de afmetingen in (vb: msn foto&apos;s)</source>
        <translation>Enter a name for the size profile (e.g. msn photos)</translation>
    </message>
    <message>
        <source>De naam &quot;%1&quot; is gereserveerd voor de algemene instellingen.
<byte value="xd"/>Kies een andere naam voor de afmeting.</source>
        <translation>The name &quot;%1&quot; is reserved for the general settings.
<byte value="xd"/>Choose another name for the size profile.</translation>
    </message>
    <message>
        <source>De naam &quot;%1&quot; kan niet worden gebruikt: een naam mag geen &quot;]&quot; of regeleinde bevatten.
<byte value="xd"/>Kies een andere naam voor de afmeting.</source>
        <translation>The name &quot;%1&quot; cannot be used: a name must not contain &quot;]&quot; or a line break.
<byte value="xd"/>Choose another name for the size profile.</translation>
    </message>
    <message>
        <source>Naam submap</source>
        <translation>Subfolder name</translation>
    </message>
    <message>
        <source>Selecteer doelmap</source>
        <translation>Select target folder</translation>
    </message>
    <message>
        <source>bestandsnaam</source>
        <translation>filename</translation>
    </message>
    <message>
        <source>Foto&apos;s selecteren</source>
        <translation>Select photos</translation>
    </message>
    <message>
        <source>Plaatjes %1</source>
        <translation>Images %1</translation>
    </message>
</context>
<context>
    <name>brixel::FolderItemModel</name>
    <message>
        <source>Map</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Grootte</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Gewijzigd</source>
        <translation>Modified</translation>
    </message>
</context>
<context>
    <name>brixel::SelectionPage</name>
    <message>
        <source>... en nog %1</source>
        <translation>... and %1 more</translation>
    </message>
    <message>
        <source>Dit bestand is niet toegevoegd, omdat het geen foto is die dit programma kan lezen:</source>
        <translation>This file was not added because it is not a photo this program can read:</translation>
    </message>
    <message numerus="yes">
        <source>%n van de %1 bestanden zijn niet toegevoegd, omdat het geen foto&apos;s zijn die dit programma kan lezen:</source>
        <translation>
            <numerusform>%n of the %1 files was not added because it is not a photo this program can read:</numerusform>
            <numerusform>%n of the %1 files were not added because they are not photos this program can read:</numerusform>
        </translation>
    </message>
    <message>
        <source>Stap 1: Foto&apos;s selecteren</source>
        <translation>Step 1: Select photos</translation>
    </message>
    <message>
        <source>Titelbalk stap 1</source>
        <translation>Step 1 title bar</translation>
    </message>
    <message>
        <source>    Selecteer hieronder de foto&apos;s die u wilt aanpassen</source>
        <translation>    Select the photos you want to convert below</translation>
    </message>
    <message>
        <source>Lijst overzicht</source>
        <translation>List view</translation>
    </message>
    <message>
        <source>Thumbnail overzicht</source>
        <translation>Thumbnail view</translation>
    </message>
    <message>
        <source>Scheiding</source>
        <translation>Divider</translation>
    </message>
    <message>
        <source>Verkenner</source>
        <translation>File browser</translation>
    </message>
    <message>
        <source>Mappen</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>Inhoud van de map</source>
        <translation>Folder contents</translation>
    </message>
    <message>
        <source>Selectie</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Knoppen selectie</source>
        <translation>Selection buttons</translation>
    </message>
    <message>
        <source>Toevoegen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Alles toevoegen</source>
        <translation>Add all</translation>
    </message>
    <message>
        <source>Selectie verwijderen</source>
        <translation>Remove selected</translation>
    </message>
    <message>
        <source>Alles verwijderen</source>
        <translation>Remove all</translation>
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
        <source>Geselecteerde foto&apos;s</source>
        <translation>Selected photos</translation>
    </message>
    <message>
        <source>Voorbeeld</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Voorbeeld van de foto</source>
        <translation>Photo preview</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Menu geselecteerde foto&apos;s</source>
        <translation>Selected photos menu</translation>
    </message>
    <message>
        <source>Map openen</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>Menu verkenner</source>
        <translation>File browser menu</translation>
    </message>
    <message>
        <source>Aantal foto&apos;s geselecteerd: %1</source>
        <translation>Photos selected: %1</translation>
    </message>
</context>
<context>
    <name>brixel::ShellItemList</name>
    <message>
        <source>Foto&apos;s in de map</source>
        <translation>Photos in the folder</translation>
    </message>
    <message>
        <source>Bestanden in de map</source>
        <translation>Files in the folder</translation>
    </message>
</context>
<context>
    <name>brixel::TFormMessage2</name>
    <message>
        <source>Alle foto&apos;s kopieeren</source>
        <translation>Add all photos</translation>
    </message>
    <message>
        <source>Wilt u alle foto&apos;s toevoegen van de geselecteerde mappen?</source>
        <translation>Do you want to add all photos from the selected folders?</translation>
    </message>
    <message>
        <source>Foto&apos;s in submappen ook toevoegen.</source>
        <translation>Also add photos in subfolders.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuleren</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
