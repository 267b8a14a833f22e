// The Orvex Network natives: DownloadMemory hands the response body to a script function,
// DownloadFile stores it in a file and then calls a script function, both through the script
// downloads that the main loop polls.
#pragma once

struct GameNatives;

void FillOrvexNetworkNatives(GameNatives& natives);
