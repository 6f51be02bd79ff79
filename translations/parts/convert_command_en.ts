<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="nl">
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
    <name>brixel::TFormMain</name>
    <message>
        <source>Niet gevonden, dus niet toegevoegd:
&#xd;%1</source>
        <translation>Not found, so not added:
&#xd;%1</translation>
    </message>
</context>
</TS>
