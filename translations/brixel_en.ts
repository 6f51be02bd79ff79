<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="nl">
<context>
    <name>brixel::AtomicFile</name>
    <message>
        <source>Kan niet schrijven naar %1 (%2)</source>
        <translation>Unable to write to %1 (%2)</translation>
    </message>
</context>
<context>
    <name>brixel::BmpEncoder</name>
    <message>
        <source>De foto is te groot voor een BMP-bestand</source>
        <translation>The photo is too large for a BMP file</translation>
    </message>
</context>
<context>
    <name>brixel::BudgetText</name>
    <message>
        <source>kwaliteit %1</source>
        <translation>quality %1</translation>
    </message>
    <message>
        <source>verkleind tot %1 x %2</source>
        <translation>resized to %1 x %2</translation>
    </message>
    <message>
        <source>past niet in %1 kB: verkleind tot %2 x %3, %4 kB</source>
        <translation>does not fit in %1 kB: resized to %2 x %3, %4 kB</translation>
    </message>
    <message>
        <source>Max. grootte: %1</source>
        <translation>Max. size: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>brixel::CheckedSize</name>
    <message>
        <source>De afmetingen van de foto zijn te groot</source>
        <translation>The photo&apos;s size is out of range</translation>
    </message>
</context>
<context>
    <name>brixel::ControlBuilders</name>
    <message>
        <source>Fotostrook</source>
        <translation>Photo strip</translation>
    </message>
</context>
<context>
    <name>brixel::ConversionJob</name>
    <message>
        <source>Fout opgetreden met foto: %1 (%2)</source>
        <translation>Error with photo: %1 (%2)</translation>
    </message>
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
    <name>brixel::ConversionRun</name>
    <message>
        <source>onbekende fout</source>
        <translation>unknown error</translation>
    </message>
</context>
<context>
    <name>brixel::ConvertCommand</name>
    <message>
        <source>Gebruik: brixel --convert [--profile NAAM] [--] BESTANDEN...</source>
        <translation>Usage: brixel --convert [--profile NAME] [--] FILES...</translation>
    </message>
    <message>
        <source>&quot;--profile&quot; werkt alleen samen met &quot;--convert&quot;.</source>
        <translation>&quot;--profile&quot; works only together with &quot;--convert&quot;.</translation>
    </message>
    <message>
        <source>Na &quot;--profile&quot; ontbreekt de naam van een afmeting.</source>
        <translation>&quot;--profile&quot; needs the name of a size profile.</translation>
    </message>
    <message>
        <source>De optie &quot;%1&quot; is onbekend.</source>
        <translation>Unknown option &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Na &quot;--convert&quot; ontbreken de foto&apos;s die verkleind moeten worden.</source>
        <translation>&quot;--convert&quot; needs the photos to resize.</translation>
    </message>
</context>
<context>
    <name>brixel::DecodeFailure</name>
    <message>
        <source>De %1-gegevens zijn beschadigd: %2</source>
        <translation>%1 data is damaged: %2</translation>
    </message>
    <message>
        <source>Er is niet genoeg geheugen om de foto te lezen</source>
        <translation>There is not enough memory to decode the photo</translation>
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
    <name>brixel::EncodeFailure</name>
    <message>
        <source>Kan de %1 niet maken (%2)</source>
        <translation>Unable to encode the %1 (%2)</translation>
    </message>
    <message>
        <source>Kan de metagegevens niet aan de %1 toevoegen</source>
        <translation>Unable to add the metadata to the %1</translation>
    </message>
</context>
<context>
    <name>brixel::Error</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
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
    <name>brixel::FtpSession</name>
    <message>
        <source>Geen mapnaam opgegeven</source>
        <translation>No folder name given</translation>
    </message>
    <message>
        <source>De mapnaam &apos;%1&apos; bevat een regeleinde of een ander stuurteken</source>
        <translation>The folder name &apos;%1&apos; contains a line break or another control character</translation>
    </message>
    <message>
        <source>De %1-overdracht met %2 is afgebroken</source>
        <translation>%1 transfer with %2 canceled</translation>
    </message>
    <message>
        <source>FTPS werkt met deze versie van libcurl (%1) alleen in passieve modus: in actieve modus zouden de bestanden niet versleuteld worden verstuurd</source>
        <translation>FTPS needs passive mode with this version of libcurl (%1): in active mode the files would not be encrypted</translation>
    </message>
    <message>
        <source>SFTP-server %1 weigert de aanmelding van gebruiker &apos;%2&apos;: %3</source>
        <translation>SFTP server %1 refused the login of user &apos;%2&apos;: %3</translation>
    </message>
    <message>
        <source>SFTP-server %1 weigert de aanmelding van gebruiker &apos;%2&apos; met sleutelbestand %3: %4</source>
        <translation>SFTP server %1 refused the login of user &apos;%2&apos; with the key file %3: %4</translation>
    </message>
    <message>
        <source>Kan geen verbinding maken met SFTP-server %1: %2</source>
        <translation>Cannot connect to SFTP server %1: %2</translation>
    </message>
    <message>
        <source>FTP-server %1 weigert de aanmelding van gebruiker &apos;%2&apos;: %3</source>
        <translation>FTP server %1 refused the login of user &apos;%2&apos;: %3</translation>
    </message>
    <message>
        <source>FTP-server %1 biedt geen versleuteling (AUTH TLS) aan, dus er is niets verstuurd: %2</source>
        <translation>FTP server %1 does not offer encryption (AUTH TLS), so nothing was sent: %2</translation>
    </message>
    <message>
        <source>FTP-server %1 biedt geen versleuteling (AUTH TLS) aan, dus er is niets verstuurd</source>
        <translation>FTP server %1 does not offer encryption (AUTH TLS), so nothing was sent</translation>
    </message>
    <message>
        <source>Kan geen verbinding maken met FTP-server %1: %2</source>
        <translation>Cannot connect to FTP server %1: %2</translation>
    </message>
    <message>
        <source>Kan niet naar map &apos;%1&apos; op %2 gaan: %3</source>
        <translation>Cannot change to folder &apos;%1&apos; on %2: %3</translation>
    </message>
    <message>
        <source>Kan map &apos;%1&apos; niet aanmaken op %2: %3</source>
        <translation>Cannot create folder &apos;%1&apos; on %2: %3</translation>
    </message>
    <message>
        <source>Kan map &apos;%1&apos; niet aanmaken in map &apos;%2&apos; op %3: %4</source>
        <translation>Cannot create folder &apos;%1&apos; in folder &apos;%2&apos; on %3: %4</translation>
    </message>
    <message>
        <source>Geen bestandsnaam op de server opgegeven</source>
        <translation>No file name on the server given</translation>
    </message>
    <message>
        <source>De bestandsnaam &apos;%1&apos; op de server bevat een regeleinde of een ander stuurteken</source>
        <translation>The file name &apos;%1&apos; on the server contains a line break or another control character</translation>
    </message>
    <message>
        <source>De bestandsnaam &apos;%1&apos; op de server bevat een &apos;/&apos;</source>
        <translation>The file name &apos;%1&apos; on the server contains a &apos;/&apos;</translation>
    </message>
    <message>
        <source>Kan bestand %1 niet lezen: %2</source>
        <translation>Cannot read file %1: %2</translation>
    </message>
    <message>
        <source>Kan bestand %1 niet lezen</source>
        <translation>Cannot read file %1</translation>
    </message>
    <message>
        <source>Kan bestand %1 niet opslaan op %2: %3</source>
        <translation>Cannot store file %1 on %2: %3</translation>
    </message>
    <message>
        <source>Kan bestand %1 niet opslaan in map &apos;%2&apos; op %3: %4</source>
        <translation>Cannot store file %1 in folder &apos;%2&apos; on %3: %4</translation>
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
    <name>brixel::HeifDecoder</name>
    <message>
        <source>Een %1-foto als deze kan hier niet worden gelezen: %2</source>
        <translation>A %1 photo like this cannot be decoded here: %2</translation>
    </message>
    <message>
        <source>De %1-foto is te groot: %2</source>
        <translation>The %1 photo is too large: %2</translation>
    </message>
</context>
<context>
    <name>brixel::HostPort</name>
    <message>
        <source>&apos;%1&apos; is geen geldige servernaam</source>
        <translation>&apos;%1&apos; is not a valid host name</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is geen geldig poortnummer</source>
        <translation>&apos;%1&apos; is not a valid port number</translation>
    </message>
    <message>
        <source>Er is geen server opgegeven</source>
        <translation>No host name given</translation>
    </message>
</context>
<context>
    <name>brixel::HttpGet</name>
    <message>
        <source>&apos;%1&apos; is geen geldig webadres</source>
        <translation>&apos;%1&apos; is not a valid web address</translation>
    </message>
    <message>
        <source>Alleen http- en https-adressen kunnen worden geopend, niet &apos;%1&apos;</source>
        <translation>Only http and https addresses can be opened, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Het opvragen van %1 is afgebroken</source>
        <translation>Request to %1 canceled</translation>
    </message>
    <message>
        <source>Geen antwoord van %1 binnen %2 ms</source>
        <translation>No answer from %1 within %2 ms</translation>
    </message>
    <message>
        <source>%1 verwijst door naar een adres dat niet met http of https begint</source>
        <translation>%1 redirects to an address that is not http or https</translation>
    </message>
    <message>
        <source>De pagina op %1 is groter dan 16 MiB</source>
        <translation>The page at %1 is larger than 16 MiB</translation>
    </message>
    <message>
        <source>Kan %1 niet ophalen: %2</source>
        <translation>Cannot fetch %1: %2</translation>
    </message>
</context>
<context>
    <name>brixel::ImageDecoder</name>
    <message>
        <source>geen foto die Brixel kent (BMP, GIF, JPEG, PNG, HEIF, WebP of AVIF)</source>
        <translation>not a recognized photo (BMP, GIF, JPEG, PNG, HEIF, WebP or AVIF)</translation>
    </message>
    <message>
        <source>Geen BMP-, GIF-, JPEG-, PNG-, HEIF-, WebP- of AVIF-foto</source>
        <translation>Not a BMP, GIF, JPEG, PNG, HEIF, WebP or AVIF photo</translation>
    </message>
    <message>
        <source>Er is niet genoeg geheugen voor een foto van %1 x %2 pixels</source>
        <translation>Not enough memory for a photo of %1 x %2 pixels</translation>
    </message>
    <message>
        <source>Kan %1 niet lezen: het bestand is te groot voor een foto</source>
        <translation>Cannot read %1: the file is too large for a photo</translation>
    </message>
    <message>
        <source>het bestand is te groot voor een foto</source>
        <translation>the file is too large for a photo</translation>
    </message>
</context>
<context>
    <name>brixel::IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Unable to write to %1</translation>
    </message>
</context>
<context>
    <name>brixel::JpegDecoder</name>
    <message>
        <source>De JPEG-foto heeft meer geheugen nodig dan toegestaan (%1 x %2 pixels)</source>
        <translation>The JPEG photo needs more memory than allowed (%1 x %2 pixels)</translation>
    </message>
</context>
<context>
    <name>brixel::LanguageChoice</name>
    <message>
        <source>Taal van het systeem</source>
        <translation>System language</translation>
    </message>
    <message>
        <source>Een andere taal geldt vanaf de volgende start van Brixel.</source>
        <translation>A new language takes effect the next time Brixel starts.</translation>
    </message>
    <message>
        <source>Taal</source>
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>brixel::LogoLoader</name>
    <message>
        <source>Kan het logo niet gebruiken: %1</source>
        <translation>Cannot use the logo: %1</translation>
    </message>
    <message>
        <source>Kan het logo %1 niet gebruiken: %2</source>
        <translation>Cannot use the logo %1: %2</translation>
    </message>
</context>
<context>
    <name>brixel::MailJob</name>
    <message>
        <source>Kan %1 niet bijvoegen: het bestand bestaat niet</source>
        <translation>Cannot attach %1: the file does not exist</translation>
    </message>
    <message>
        <source>Er is geen e-mailprogramma gevonden dat het bericht kan openen.
<byte value="xd"/>Stel een e-mailprogramma in, of kies &quot;Stuur emailbericht vanuit Brixel&quot; in de emailinstellingen.</source>
        <translation>No e-mail program was found that can open the message.
<byte value="xd"/>Set up an e-mail program, or choose &quot;Send e-mail from Brixel&quot; in the e-mail settings.</translation>
    </message>
    <message>
        <source>Bezig met versturen...</source>
        <translation>Sending...</translation>
    </message>
    <message>
        <source>Om te kunnen mailen moet u minimaal 1 foto aanvinken.</source>
        <translation>To e-mail, check at least 1 photo.</translation>
    </message>
    <message>
        <source>Wilt u nu alle aangevinkte foto&apos;s mailen?</source>
        <translation>Do you want to e-mail all checked photos now?</translation>
    </message>
    <message>
        <source>Vul de email gegevens in...</source>
        <translation>Enter the e-mail details...</translation>
    </message>
    <message>
        <source>Email versturen</source>
        <translation>Send e-mail</translation>
    </message>
    <message>
        <source>Kan Microsoft Outlook niet starten. Controleer de emailinstellingen.</source>
        <translation>Cannot start Microsoft Outlook. Please check the e-mail settings.</translation>
    </message>
    <message>
        <source>Emailbericht is succesvol verstuurd!</source>
        <translation>The e-mail was sent successfully!</translation>
    </message>
    <message>
        <source>Er is een fout opgetreden tijdens het vesturen van het emailbericht: %1</source>
        <translation>An error occurred while sending the e-mail: %1</translation>
    </message>
</context>
<context>
    <name>brixel::PasswordStore</name>
    <message>
        <source>Er is geen sleutelbos gevonden. Uw wachtwoord wordt daarom in het instellingenbestand bewaard.</source>
        <translation>No keyring was found, so your password is kept in the settings file.</translation>
    </message>
    <message>
        <source>Het wachtwoord kon niet in de sleutelbos worden bewaard (%1). Het blijft in het instellingenbestand staan.</source>
        <translation>The password could not be stored in the keyring (%1). It stays in the settings file.</translation>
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
    <name>brixel::Raster</name>
    <message>
        <source>De foto is te groot (%1 x %2 pixels)</source>
        <translation>The photo is too large (%1 x %2 pixels)</translation>
    </message>
</context>
<context>
    <name>brixel::ReadOnlyFile</name>
    <message>
        <source>Kan %1 niet lezen: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>Kan %1 niet openen: %2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>Kan het bestand niet lezen: %1</source>
        <translation>Cannot read the file: %1</translation>
    </message>
    <message>
        <source>Kan het bestand niet openen: %1</source>
        <translation>Cannot open the file: %1</translation>
    </message>
</context>
<context>
    <name>brixel::ReencodedResult</name>
    <message>
        <source>%1 is geen WebP- of AVIF-foto</source>
        <translation>%1 is not a WebP or AVIF photo</translation>
    </message>
</context>
<context>
    <name>brixel::ResizeImage</name>
    <message>
        <source>%1 is de originele foto zelf</source>
        <translation>%1 is the original photo itself</translation>
    </message>
    <message>
        <source>het doelbestand is de originele foto zelf</source>
        <translation>the target file is the original photo itself</translation>
    </message>
</context>
<context>
    <name>brixel::ResultEstimate</name>
    <message>
        <source>Voorbeeld van het resultaat</source>
        <translation>Preview of the result</translation>
    </message>
    <message>
        <source>Resultaat:</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>Resultaat: geen foto geselecteerd</source>
        <translation>Result: no photo selected</translation>
    </message>
    <message>
        <source>Resultaat: deze foto kan met deze instellingen niet worden gemaakt</source>
        <translation>Result: this photo cannot be made with these settings</translation>
    </message>
    <message>
        <source>Resultaat: %1 x %2, ongeveer %3 kB</source>
        <translation>Result: %1 x %2, about %3 kB</translation>
    </message>
    <message>
        <source>past niet in %1 kB</source>
        <translation>does not fit in %1 kB</translation>
    </message>
</context>
<context>
    <name>brixel::ResultsPage</name>
    <message>
        <source>Gedraaid en opnieuw gecodeerd op kwaliteit %1 (WebP en AVIF kennen geen verliesvrije draai)</source>
        <translation>Rotated and re-encoded at quality %1 (WebP and AVIF have no lossless rotation)</translation>
    </message>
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
    <name>brixel::Rotation</name>
    <message>
        <source>%1: %2-foto&apos;s kunnen niet worden gedraaid; converteer de foto eerst</source>
        <translation>%1: %2 photos cannot be rotated; convert the photo first</translation>
    </message>
    <message>
        <source>%1 is geen foto die kan worden gedraaid</source>
        <translation>%1 is not a photo that can be rotated</translation>
    </message>
</context>
<context>
    <name>brixel::SavePicture</name>
    <message>
        <source>Er is geen bestandsnaam opgegeven om de foto onder op te slaan: %1</source>
        <translation>No file name given to save the photo as: %1</translation>
    </message>
</context>
<context>
    <name>brixel::ScriptUrl</name>
    <message>
        <source>Het scriptadres &apos;%1&apos; is ongeldig: %2</source>
        <translation>Invalid script address &apos;%1&apos;: %2</translation>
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
    <name>brixel::ServerTrust</name>
    <message>
        <source>het certificaat is door de server zelf ondertekend</source>
        <translation>the certificate is self-signed</translation>
    </message>
    <message>
        <source>de uitgever van het certificaat is onbekend</source>
        <translation>the issuer of the certificate is unknown</translation>
    </message>
    <message>
        <source>het certificaat is verlopen</source>
        <translation>the certificate has expired</translation>
    </message>
    <message>
        <source>het certificaat is nog niet geldig</source>
        <translation>the certificate is not valid yet</translation>
    </message>
    <message>
        <source>het certificaat is niet voor deze servernaam uitgegeven</source>
        <translation>the certificate was not issued for this server name</translation>
    </message>
    <message>
        <source>de sleutel van de server is veranderd</source>
        <translation>the server&apos;s key has changed</translation>
    </message>
    <message>
        <source>de sleutel van de server is onbekend</source>
        <translation>the server&apos;s key is unknown</translation>
    </message>
    <message>
        <source>De sleutel van SSH-server %1 is onbekend: hij staat niet in ~/.ssh/known_hosts.
<byte value="xd"/>SHA-256-vingerafdruk van de sleutel van de server:
<byte value="xd"/>%2
<byte value="xd"/>Wilt u deze server voortaan vertrouwen?</source>
        <translation>The key of SSH server %1 is unknown: it is not in ~/.ssh/known_hosts.
<byte value="xd"/>SHA-256 fingerprint of the server&apos;s key:
<byte value="xd"/>%2
<byte value="xd"/>Do you want to trust this server from now on?</translation>
    </message>
    <message>
        <source>Het certificaat van server %1 kan niet worden gecontroleerd: %2.
<byte value="xd"/>SHA-256-vingerafdruk van de sleutel van de server:
<byte value="xd"/>%3
<byte value="xd"/>Wilt u deze server voortaan vertrouwen?</source>
        <translation>The certificate of server %1 cannot be verified: %2.
<byte value="xd"/>SHA-256 fingerprint of the server&apos;s key:
<byte value="xd"/>%3
<byte value="xd"/>Do you want to trust this server from now on?</translation>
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
    <name>brixel::SmtpSender</name>
    <message>
        <source>Er is geen adres opgegeven om de e-mail naar te sturen</source>
        <translation>No recipient address given for the e-mail</translation>
    </message>
    <message>
        <source>Het versturen van de e-mail via %1 is afgebroken</source>
        <translation>Sending the e-mail through %1 canceled</translation>
    </message>
    <message>
        <source>SMTP-server %1 biedt geen STARTTLS (versleuteling) aan, dus er is niets verstuurd</source>
        <translation>SMTP server %1 does not offer STARTTLS (encryption), so nothing was sent</translation>
    </message>
    <message>
        <source>SMTP-server %1 weigert de aanmelding van gebruiker &apos;%2&apos;: %3</source>
        <translation>SMTP server %1 refused the login of user &apos;%2&apos;: %3</translation>
    </message>
    <message>
        <source>Kan geen verbinding maken met SMTP-server %1: %2</source>
        <translation>Cannot connect to SMTP server %1: %2</translation>
    </message>
    <message>
        <source>SMTP-server %1 weigert de e-mail: %2</source>
        <translation>SMTP server %1 refused the e-mail: %2</translation>
    </message>
    <message>
        <source>Kan de e-mail niet versturen via SMTP-server %1: %2</source>
        <translation>Cannot send the e-mail through SMTP server %1: %2</translation>
    </message>
</context>
<context>
    <name>brixel::SshHostKeyCheck</name>
    <message>
        <source>De sleutel van SFTP-server %1 is veranderd: het is nu %2, niet de sleutel die %3 voor deze server bewaart, dus er is niets verstuurd. Als de sleutel van de server echt is vervangen, verwijder dan de oude sleutel uit dat bestand (ssh-keygen -R).</source>
        <translation>The host key of SFTP server %1 has changed: it is now %2, not the key %3 holds for this server, so nothing was sent. If the server&apos;s key was really replaced, remove its old key from that file (ssh-keygen -R).</translation>
    </message>
    <message>
        <source>De sleutel van SFTP-server %1 is veranderd: het is nu %2, niet de sleutel die u voor deze server vertrouwt, dus er is niets verstuurd.</source>
        <translation>The host key of SFTP server %1 has changed: it is now %2, not the key you chose to trust for this server, so nothing was sent.</translation>
    </message>
    <message>
        <source>De sleutel van SFTP-server %1 is onbekend (%2), dus er is niets verstuurd.</source>
        <translation>The host key of SFTP server %1 is unknown (%2), so nothing was sent.</translation>
    </message>
</context>
<context>
    <name>brixel::SshKeyFile</name>
    <message>
        <source>Kan sleutelbestand %1 niet lezen: %2</source>
        <translation>Cannot read key file %1: %2</translation>
    </message>
    <message>
        <source>Kan het sleutelbestand niet lezen: %1</source>
        <translation>Cannot read the key file: %1</translation>
    </message>
    <message>
        <source>Het sleutelbestand %1 bevat een RSA-sleutel. De SSH-bibliotheek van dit systeem (libssh2 1.10) ondertekent een aanmelding met een RSA-sleutel alleen met SHA-1, en actuele OpenSSH-servers weigeren dat. Gebruik een ed25519-sleutel (ssh-keygen -t ed25519) of een ECDSA-sleutel.</source>
        <translation>The key file %1 holds an RSA key. The SSH library of this system (libssh2 1.10) signs RSA logins only with SHA-1, which current OpenSSH servers refuse. Use an ed25519 key (ssh-keygen -t ed25519) or an ECDSA key instead.</translation>
    </message>
    <message>
        <source>een RSA-sleutel, die actuele OpenSSH-servers van deze SSH-bibliotheek weigeren</source>
        <translation>an RSA key, which current OpenSSH servers refuse from this SSH library</translation>
    </message>
    <message>
        <source>Het sleutelbestand %1 bevat een DSA-sleutel, die OpenSSH-servers weigeren. Gebruik een ed25519-sleutel (ssh-keygen -t ed25519) of een ECDSA-sleutel.</source>
        <translation>The key file %1 holds a DSA key, which OpenSSH servers refuse. Use an ed25519 key (ssh-keygen -t ed25519) or an ECDSA key instead.</translation>
    </message>
    <message>
        <source>een DSA-sleutel, die OpenSSH-servers weigeren</source>
        <translation>a DSA key, which OpenSSH servers refuse</translation>
    </message>
    <message>
        <source>Het sleutelbestand %1 is een publieke sleutel; kies het bestand met de privésleutel (zonder .pub).</source>
        <translation>The key file %1 is a public key; choose the private key file (the one without .pub).</translation>
    </message>
    <message>
        <source>een publieke sleutel, niet de privésleutel</source>
        <translation>a public key, not the private key</translation>
    </message>
</context>
<context>
    <name>brixel::SystemError</name>
    <message>
        <source>het bestand of de map bestaat niet</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>toegang geweigerd</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>de schijf is vol</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>de schijf is alleen-lezen</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>dit is een map, geen bestand</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>een deel van het pad is geen map</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>lees- of schrijffout op de schijf</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>de naam is te lang</source>
        <translation>File name too long</translation>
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
        <source>Eenvoudig al uw foto&apos;s verkleinen, bewerken en mailen...</source>
        <translation>Easily resize, edit and e-mail all your photos...</translation>
    </message>
    <message>
        <source>Hieronder kun je eenvoudig een lijst realiseren van alle foto&apos;s om bijv. op je website te plaatsen.</source>
        <translation>Below you can easily make a list of all photos, for example to put on your website.</translation>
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
<context>
    <name>brixel::TFormInstellingen</name>
    <message>
        <source>Vul hier eventueel een url in die aan het einde van het uploaden uitgevoerd moet worden.<byte value="xd"/>Vb: het opslaan van de nieuwe foto&apos;s in de database</source>
        <translation>Optionally enter a URL here to be run at the end of the upload.<byte value="xd"/>E.g.: saving the new photos in the database</translation>
    </message>
    <message>
        <source>Let op: zonder beveiliging gaat uw wachtwoord leesbaar over het netwerk.</source>
        <translation>Note: without security your password travels over the network in plain text.</translation>
    </message>
    <message>
        <source>Het sleutelbestand %1 kan niet worden gelezen.</source>
        <translation>The key file %1 cannot be read.</translation>
    </message>
    <message>
        <source>Het sleutelbestand %1 bevat een RSA-sleutel. Daarmee kan Brixel niet inloggen: de SSH-bibliotheek van dit systeem (libssh2) ondertekent met een RSA-sleutel alleen op de oude manier (SHA-1), en actuele OpenSSH-servers weigeren dat.
<byte value="xd"/>Gebruik een ed25519- of ECDSA-sleutel (bijvoorbeeld: ssh-keygen -t ed25519).</source>
        <translation>The key file %1 holds an RSA key. Brixel cannot log in with it: this system&apos;s SSH library (libssh2) signs with an RSA key only the old way (SHA-1), and current OpenSSH servers refuse that.
<byte value="xd"/>Use an ed25519 or ECDSA key (for example: ssh-keygen -t ed25519).</translation>
    </message>
    <message>
        <source>Het sleutelbestand %1 bevat een DSA-sleutel; OpenSSH-servers weigeren die.
<byte value="xd"/>Gebruik een ed25519- of ECDSA-sleutel (bijvoorbeeld: ssh-keygen -t ed25519).</source>
        <translation>The key file %1 holds a DSA key; OpenSSH servers refuse it.
<byte value="xd"/>Use an ed25519 or ECDSA key (for example: ssh-keygen -t ed25519).</translation>
    </message>
    <message>
        <source>Het sleutelbestand %1 is een publieke sleutel. Kies het bestand met de privésleutel (zonder .pub).</source>
        <translation>The key file %1 is a public key. Choose the file with the private key (without .pub).</translation>
    </message>
    <message>
        <source>Kop</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Instellingen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>Email-instellingen</source>
        <translation>E-mail settings</translation>
    </message>
    <message>
        <source>&amp;Opslaan</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Opslaan</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>&amp;Annuleren</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Annuleren</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Omschrijving</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Foto&apos;s toevoegen aan bestaande groep</source>
        <translation>Add photos to an existing group</translation>
    </message>
    <message>
        <source>Aan</source>
        <translation>To</translation>
    </message>
    <message>
        <source>CC</source>
        <translation>CC</translation>
    </message>
    <message>
        <source>Onderwerp</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Uw bericht</source>
        <translation>Your message</translation>
    </message>
    <message>
        <source>Hostnaam</source>
        <translation>Host name</translation>
    </message>
    <message>
        <source>Gebruikersnaam</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>Wachtwoord</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Startmap</source>
        <translation>Start folder</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Line execute file</source>
        <translation>Script URL per photo</translation>
    </message>
    <message>
        <source>Finish execute file</source>
        <translation>Script URL at the end</translation>
    </message>
    <message>
        <source>Stuur emailbericht vanuit Microsoft Outlook</source>
        <translation>Send e-mail from Microsoft Outlook</translation>
    </message>
    <message>
        <source>Het bericht wordt geopend in uw eigen e-mailprogramma.</source>
        <translation>The message opens in your own e-mail program.</translation>
    </message>
    <message>
        <source>Stuur emailbericht vanuit Brixel</source>
        <translation>Send e-mail from Brixel</translation>
    </message>
    <message>
        <source>Emailinstellingen</source>
        <translation>E-mail settings</translation>
    </message>
    <message>
        <source>Host (smtp)</source>
        <translation>Host (SMTP)</translation>
    </message>
    <message>
        <source>Poort</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Van emailadres</source>
        <translation>From address</translation>
    </message>
    <message>
        <source>Beveiliging</source>
        <translation>Security</translation>
    </message>
    <message>
        <source>Geen (FTP)</source>
        <translation>None (FTP)</translation>
    </message>
    <message>
        <source>FTPS (expliciet)</source>
        <translation>FTPS (explicit)</translation>
    </message>
    <message>
        <source>FTPS (impliciet)</source>
        <translation>FTPS (implicit)</translation>
    </message>
    <message>
        <source>SFTP (SSH)</source>
        <translation>SFTP (SSH)</translation>
    </message>
    <message>
        <source>Passieve modus</source>
        <translation>Passive mode</translation>
    </message>
    <message>
        <source>Sleutelbestand</source>
        <translation>Key file</translation>
    </message>
    <message>
        <source>Alleen voor SFTP: een ed25519- of ECDSA-privésleutel. Het wachtwoord is dan de wachtzin van de sleutel (leeg bij een sleutel zonder wachtzin).</source>
        <translation>SFTP only: an ed25519 or ECDSA private key. The password is then the key&apos;s passphrase (empty for a key without a passphrase).</translation>
    </message>
    <message>
        <source>Sleutelbestand kiezen</source>
        <translation>Choose key file</translation>
    </message>
    <message>
        <source>Geen</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Eenvoudig al uw foto&apos;s verkleinen, bewerken en mailen...</source>
        <translation>Easily resize, edit and e-mail all your photos...</translation>
    </message>
    <message>
        <source>Alle bestanden (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>U heeft geen titel ingevuld!</source>
        <translation>You have not entered a title!</translation>
    </message>
    <message>
        <source>Kan geen verbinding maken! Controleer de ftp gegevens!</source>
        <translation>Cannot connect! Please check the FTP details!</translation>
    </message>
    <message>
        <source>Kan geen verbinding maken! Controleer de ftp gegevens! (%1)</source>
        <translation>Cannot connect! Please check the FTP details! (%1)</translation>
    </message>
    <message>
        <source>Verbinding is geslaagd!</source>
        <translation>Connection successful!</translation>
    </message>
    <message>
        <source>Startmap is onbekend. Vb: www/fotos_artikelen/</source>
        <translation>Unknown start folder. E.g.: www/product_photos/</translation>
    </message>
</context>
<context>
    <name>brixel::TFormMain</name>
    <message>
        <source>Niet gevonden, dus niet toegevoegd:
<byte value="xd"/>%1</source>
        <translation>Not found, so not added:
<byte value="xd"/>%1</translation>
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
        <source>Afmeting &quot;%1&quot;: %2</source>
        <translation>Size &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Eenvoudig al uw foto&apos;s verkleinen, bewerken en mailen...</source>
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
        <source>Stap 1: Foto&apos;s selecteren</source>
        <translation>Step 1: Select photos</translation>
    </message>
    <message>
        <source>Stap 2: Formaat instellen</source>
        <translation>Step 2: Set size</translation>
    </message>
    <message>
        <source>Stap 3: Overzicht aangepaste foto&apos;s</source>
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
        <source>Met &quot;Dezelfde map&quot; en &quot;Dezelfde bestandsnamen&quot; zou elke foto het origineel overschrijven.
<byte value="xd"/>Kies &quot;Nieuwe bestandsnamen&quot; of &quot;Unieke bestandsnamen&quot;, of een andere plek voor de foto&apos;s.</source>
        <translation>With &quot;Same folder&quot; and &quot;Same file names&quot; every photo would overwrite its original.
<byte value="xd"/>Choose &quot;New file names&quot; or &quot;Unique file names&quot;, or another place for the photos.</translation>
    </message>
    <message>
        <source>naast elke foto, in dezelfde map</source>
        <translation>next to each photo, in the same folder</translation>
    </message>
    <message>
        <source>in de submap &quot;%1&quot; naast elke foto</source>
        <translation>in the subfolder &quot;%1&quot; next to each photo</translation>
    </message>
    <message>
        <source>Wilt u opnieuw beginnen?
<byte value="xd"/>Uw geselecteerde foto&apos;s blijven geselecteerd.</source>
        <translation>Do you want to start over?
<byte value="xd"/>Your selected photos stay selected.</translation>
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
        <source>U heeft geen watermerk/logo geselecteerd.
<byte value="xd"/>Let op: Watermerk/logo invoegen staat aangevinkt!</source>
        <translation>You have not selected a watermark/logo.
<byte value="xd"/>Note: adding a watermark/logo is checked!</translation>
    </message>
    <message>
        <source>Watermerk/logo kan niet worden gevonden.
<byte value="xd"/>Selecteer een bestaand watermerk/logo!</source>
        <translation>The watermark/logo cannot be found.
<byte value="xd"/>Select an existing watermark/logo!</translation>
    </message>
    <message>
        <source>U heeft geen tekst ingevuld.
<byte value="xd"/>Let op: Tekst invoegen staat aangevinkt!</source>
        <translation>You have not entered any text.
<byte value="xd"/>Note: adding text is checked!</translation>
    </message>
    <message>
        <source>Wilt u nu alle geselecteerde foto&apos;s aanpassen?
<byte value="xd"/>Doelmap: %1
<byte value="xd"/>Aantal foto&apos;s: %2</source>
        <translation>Do you want to convert all selected photos now?
<byte value="xd"/>Target folder: %1
<byte value="xd"/>Number of photos: %2</translation>
    </message>
    <message>
        <source>Doelmap kan niet worden aangemaakt. Controleer of deze correct is ingevuld!</source>
        <translation>The target folder cannot be created. Check that it has been entered correctly!</translation>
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
        <source>Eenvoudig al uw foto&apos;s verkleinen, bewerken en mailen...</source>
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
<context>
    <name>brixel::TFormWebbrowser</name>
    <message>
        <source>Webbrowser</source>
        <translation>Web browser</translation>
    </message>
    <message>
        <source>Webpagina</source>
        <translation>Web page</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>brixel::TlsCheck</name>
    <message>
        <source>het certificaat is door de server zelf ondertekend</source>
        <translation>the server signed its own certificate</translation>
    </message>
    <message>
        <source>de uitgever van het certificaat is onbekend</source>
        <translation>the certificate&apos;s issuer is unknown</translation>
    </message>
    <message>
        <source>het certificaat is verlopen</source>
        <translation>the certificate has expired</translation>
    </message>
    <message>
        <source>het certificaat is nog niet geldig</source>
        <translation>the certificate is not valid yet</translation>
    </message>
    <message>
        <source>het certificaat is niet voor deze servernaam uitgegeven</source>
        <translation>the certificate was not issued for this server name</translation>
    </message>
    <message>
        <source>De publieke sleutel van FTP-server %1 is veranderd sinds u deze server vertrouwt; de verbinding is geweigerd</source>
        <translation>The public key of FTP server %1 has changed since you chose to trust it; the connection was refused</translation>
    </message>
    <message>
        <source>De publieke sleutel van SMTP-server %1 is veranderd sinds u deze server vertrouwt; de verbinding is geweigerd</source>
        <translation>The public key of SMTP server %1 has changed since you chose to trust it; the connection was refused</translation>
    </message>
    <message>
        <source>Het certificaat van FTP-server %1 kan niet worden gecontroleerd (%2)</source>
        <translation>The certificate of FTP server %1 could not be verified (%2)</translation>
    </message>
    <message>
        <source>Het certificaat van SMTP-server %1 kan niet worden gecontroleerd (%2)</source>
        <translation>The certificate of SMTP server %1 could not be verified (%2)</translation>
    </message>
</context>
<context>
    <name>brixel::UploadJob</name>
    <message>
        <source>Stoppen</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Uploaden</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Wilt u het uploaden nu stoppen?</source>
        <translation>Do you want to stop the upload now?</translation>
    </message>
    <message>
        <source>Er zijn geen foto&apos;s aanwezig!</source>
        <translation>There are no photos!</translation>
    </message>
    <message>
        <source>Om te kunnen uploaden moet u minimaal 1 foto aanvinken.</source>
        <translation>To upload, check at least 1 photo.</translation>
    </message>
    <message>
        <source>FTP gegevens zijn niet ingevuld. Wilt u nu de FTP gegevens instellen?</source>
        <translation>The FTP details have not been filled in. Do you want to set them up now?</translation>
    </message>
    <message>
        <source>Wilt u alle foto&apos;s nu uploaden naar de website?
<byte value="xd"/>Tip: klik op No om de foto&apos;s te verwijderen uit de lijst die niet moeten worden ge-upload!</source>
        <translation>Do you want to upload all photos to the website now?
<byte value="xd"/>Tip: click No to remove the photos that should not be uploaded from the list!</translation>
    </message>
    <message>
        <source>Vul de website gegevens in...</source>
        <translation>Enter the website details...</translation>
    </message>
    <message>
        <source>Opslaan</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Connect to host: %1</source>
        <translation>Connected to host: %1</translation>
    </message>
    <message>
        <source>Host change dir: %1</source>
        <translation>Changed to folder: %1</translation>
    </message>
    <message>
        <source>Upload image: %1</source>
        <translation>Uploaded photo: %1</translation>
    </message>
    <message>
        <source>Disconnect host %1</source>
        <translation>Disconnected from host %1</translation>
    </message>
    <message>
        <source>Foto in database plaatsen: %1</source>
        <translation>Adding photo to the database: %1</translation>
    </message>
    <message>
        <source>Alle foto&apos;s zijn opgeslagen in de database</source>
        <translation>All photos have been saved in the database</translation>
    </message>
    <message>
        <source>Kan geen verbinding maken met de host. Wilt u nu de FTP gegevens controleren?</source>
        <translation>Cannot connect to the host. Do you want to check the FTP details now?</translation>
    </message>
    <message>
        <source>Het uploaden van de bestanden is afgebroken!</source>
        <translation>The upload of the files was canceled!</translation>
    </message>
    <message>
        <source>Het uploaden van de bestanden is voltooid!</source>
        <translation>The upload of the files is complete!</translation>
    </message>
</context>
</TS>
