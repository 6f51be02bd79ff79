<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en" sourcelanguage="nl">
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
</context>
<context>
    <name>brixel::TFormMain</name>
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
        <source>Afmeting "%1": %2</source>
        <translation>Size "%1": %2</translation>
    </message>
</context>
</TS>