<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="nl">
<context>
    <name>brixel::ConversionJob</name>
    <message numerus="yes">
        <source>%n van %1 foto&apos;s zijn niet geconverteerd</source>
        <translation>
            <numerusform>%n van %1 foto&apos;s is niet geconverteerd</numerusform>
            <numerusform>%n van %1 foto&apos;s zijn niet geconverteerd</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brixel::SelectionPage</name>
    <message numerus="yes">
        <source>%n van de %1 bestanden zijn niet toegevoegd, omdat het geen foto&apos;s zijn die dit programma kan lezen:</source>
        <translation>
            <numerusform>%n van de %1 bestanden is niet toegevoegd, omdat het geen foto is die dit programma kan lezen:</numerusform>
            <numerusform>%n van de %1 bestanden zijn niet toegevoegd, omdat het geen foto&apos;s zijn die dit programma kan lezen:</numerusform>
        </translation>
    </message>
</context>
</TS>
