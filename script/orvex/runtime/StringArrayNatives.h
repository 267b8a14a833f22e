// The string members that go between text and arrays: Split, ToCharArray and the two Join forms.
#pragma once

class CheckContext;
class ClassDef;

// Makes the string[] and char[] classes these members create (after the string and char classes).
void RegisterStringArrayClasses(CheckContext& context);
void AddStringArrayNatives(ClassDef& stringClass);
