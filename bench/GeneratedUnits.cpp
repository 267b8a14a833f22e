#include "bench/GeneratedUnits.h"

std::string GeneratedOrvexUnit(int& lines) {
    std::string text;
    lines = 0;
    for (int f = 0; f < 1100; ++f) {
        if (f % 100 == 0) {
            if (f) text += "}\n", ++lines;
            text += "class Gen" + std::to_string(f / 100) + " {\n", ++lines;
        }
        const std::string k = std::to_string(f);
        text += "  static int F" + k + "(int a, int b) {\n"
            "    int x = a + " + k + ";\n"
            "    int y = b * 3;\n"
            "    if (x > y) {\n"
            "      x = x - y;\n"
            "    } else {\n"
            "      y = y - x;\n"
            "    }\n"
            "    for (int i = 0; i < 4; i++) {\n"
            "      x += i * y;\n"
            "    }\n"
            "    while (x > 1000) {\n"
            "      x = x / 2;\n"
            "    }\n"
            "    int z = x % 7 + y % 5;\n"
            "    x = x ^ z;\n"
            "    return x + y;\n"
            "  }\n";
        lines += 18;
    }
    text += "}\n", ++lines;
    return text;
}

std::string GeneratedLuaChunk(int& lines) {
    std::string text;
    lines = 0;
    for (int f = 0; f < 1100; ++f) {
        const std::string k = std::to_string(f);
        text += "function F" + k + "(a, b)\n"
            "  local x = a + " + k + "\n"
            "  local y = b * 3\n"
            "  if x > y then\n"
            "    x = x - y\n"
            "  else\n"
            "    y = y - x\n"
            "  end\n"
            "  for i = 0, 3 do\n"
            "    x = x + i * y\n"
            "  end\n"
            "  while x > 1000 do\n"
            "    x = x // 2\n"
            "  end\n"
            "  local z = x % 7 + y % 5\n"
            "  x = x ~ z\n"
            "  return x + y\n"
            "end\n";
        lines += 18;
    }
    return text;
}
