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
    <name>brixel::CheckedSize</name>
    <message>
        <source>De afmetingen van de foto zijn te groot</source>
        <translation>The photo&apos;s size is out of range</translation>
    </message>
</context>
<context>
    <name>brixel::ConversionJob</name>
    <message>
        <source>Fout opgetreden met foto: %1 (%2)</source>
        <translation>Error with photo: %1 (%2)</translation>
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
</TS>