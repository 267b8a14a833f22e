// XmlMarkupScan: finding where tags start and end in XML text without parsing it, for the
// nesting check that runs before a parse and for passing over elements that are not read.
#pragma once

// The deepest element nesting of the text, counted the way RapidXml will walk it; stops
// counting once the limit is passed. The text ends in a zero byte, at end or at its first zero.
int MeasureXmlDepth(const char* text, const char* end, int limit);
int MeasureXmlDepth(const char* text, int limit);
// Just past the end tag that closes the element whose content starts at text, or end when
// the text ends first; *end is a zero byte. Nothing is checked: the syntax is the parser's.
// Text of a megabyte or more is walked in two halves at once, the second on a thread of its
// own, with the same outcome.
const char* SkipXmlElementContent(const char* text, const char* end);
