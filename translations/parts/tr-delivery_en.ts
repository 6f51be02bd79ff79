<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="nl">
<context>
    <name>brixel::MailJob</name>
    <message>
        <source>&apos;%1&apos; is not a valid port number</source>
        <translation>&apos;%1&apos; is not a valid port number</translation>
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
        <source>Cannot attach %1: the file does not exist</source>
        <translation>Cannot attach %1: the file does not exist</translation>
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
