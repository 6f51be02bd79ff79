<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en" sourcelanguage="nl">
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
</TS>