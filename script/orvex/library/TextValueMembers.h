// Members of text, a language text value (TextValue: text, sound file, language) held inline:
// construction (language −1), release, copies and the text form
// "{text='…',sound='…',language=…}".
#pragma once

class ClassDef;

void AddTextValueMembers(ClassDef& text);
