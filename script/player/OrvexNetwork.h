// The Orvex Network natives: DownloadMemory hands the response body to a script function,
// DownloadFile stores it in a file and then calls a script function, both through the script
// downloads that the main loop polls.
#pragma once

class ClassDef;

void AddOrvexNetworkMembers(ClassDef& network);
