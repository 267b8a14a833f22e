/*
 * Writes program texts into strings in two ways: arithmetic functions put together in a loop, and
 * game classes filled in from templates. For the latter, GameProgram runs through the class
 * numbers, GameClass turns a number into the values of its placeholders, and Fill copies a
 * template with these values and counts its lines. Both languages pass through the same
 * GameProgram, so class k gets the same constants and optional methods in each. The texts depend
 * on nothing but the constants here, so repeated calls give the same result, and lines is set anew
 * in each call.
 */
#include "bench/GeneratedUnits.h"

// Functions are numbered through all classes, F0 to F1099, and add their own number, so no two
// have the same text. With 11 class heads, 11 closing braces and 1,100 * 18 lines the unit has
// 19,822 lines.
std::string GeneratedOrvexUnit(int& lines) {
    std::string text;
    lines = 0;
    for (int f = 0; f < 1100; ++f) {
        if (f % 100 == 0) {
            // Closes the class before, except at f = 0, where none is open; the last one is closed
            // after the loop. The comma keeps the count under the same if as the text.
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
        // Counted by hand, so it has to change with the text above.
        lines += 18;
    }
    text += "}\n", ++lines;
    return text;
}

// The same functions as globals with no classes around them, so 19,800 lines. A Lua for loop
// includes its end, hence 0 to 3 for i < 4; // and ~ are integer division and exclusive or, which
// need Lua 5.3 or later.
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

namespace {

// The values of a class's template: @K its number, @B its base class, @S @W @M @T @U constants.
struct GameClass {
    // Indexed by the placeholder's letter less 'A'. Letters the constructor does not set stay
    // empty and leave nothing in the text.
    std::string values[26];
    explicit GameClass(int k) {
        static const char* const bases[] = {"Thing", "Actor", "Item", "Place"};
        // Class 10 gets K 10, B Item, S 0, W 2, M 5, T 2 and U 2. The remainder keeps S in 0 to 4,
        // the range Tick's state runs through.
        values['K' - 'A'] = std::to_string(k);
        values['B' - 'A'] = bases[k % 4];
        values['S' - 'A'] = std::to_string(k % 5);
        values['W' - 'A'] = std::to_string(1 + k % 9);
        values['M' - 'A'] = std::to_string(2 + k % 7);
        values['T' - 'A'] = std::to_string(1 + k % 3);
        values['U' - 'A'] = std::to_string(k % 4);
    }
};

// Appends the part with each @ and capital letter replaced by the class's value.
void Fill(std::string& text, int& lines, const char* part, const GameClass& c) {
    for (const char* at = part; *at; ++at) {
        // at[1] can be read because *at is not the terminator. An @ before anything but a capital
        // is copied as it stands.
        if (*at == '@' && at[1] >= 'A' && at[1] <= 'Z') {
            // This ++at steps onto the letter and the loop's own ++at past it. The values hold no
            // line ends, so the count misses nothing.
            text += c.values[*++at - 'A'];
            continue;
        }
        text += *at;
        // Adds 1 for a line end and 0 otherwise. The count runs on over several parts, so the
        // caller sets lines to 0 first.
        lines += *at == '\n';
    }
}

// Every class has the head (fields, properties, constructor, Describe, React) and the tail (its
// factory); between them three of the six optional methods, a different three for neighbouring
// classes.
constexpr int kGameClasses = 230;
// Also the bound of both optional arrays: with fewer parts an array would end in null pointers,
// which Fill would read through.
constexpr int kOptional = 6;

// Declares what the game classes lean on: name, weight and tags, the Tag method, and the virtual
// Describe, React and Tick.
const char* const OrvexBases = R"-(class Thing {
    string name;
    int weight = 1;
    List<string> tags;
    Thing(string n) {
        name = n;
        tags = new List<string>();
    }
    string Name => name;
    virtual string Describe() { return "a thing called " + name; }
    virtual int React(int verb, string tool) { return 0; }
    virtual void Tick(float dt) { }
    void Tag(string t) {
        if (!tags.Contains(t)) {
            tags.Add(t);
        }
    }
}
class Actor : Thing {
    int health = 10;
    Actor(string n) : Thing(n) { }
    virtual int Speed => 2;
}
class Item : Thing {
    int value;
    Item(string n) : Thing(n) { value = n.Len; }
}
class Place : Thing {
    Map<string, int> exits;
    Place(string n) : Thing(n) { exits = new Map<string, int>(); }
}
)-";

// Leaves the class open; the optional methods follow and the tail has the closing brace. The
// members those methods use are declared here or in Thing, so they work in any combination.
const char* const OrvexHead = R"-(class Prop@K : @B {
    int state = @S;
    int uses;
    float timer;
    string owner = "nobody";
    List<string> notes;
    Map<string, int> tally;
    bool Open { get; set; }
    int Uses { get { return uses; } set { uses = newValue < 0 ? 0 : newValue; } }
    string Label => name + "/" + state.ToString();

    Prop@K(string n) : @B(n) {
        notes = new List<string>();
        tally = new Map<string, int>();
        notes.Add("made as @K");
        tally["made"] = @K;
        weight = @W;
    }

    override string Describe() {
        string text = "It is " + name;
        if (Open) {
            text += ", open";
        } else {
            text += ", closed";
        }
        for note in notes {
            text += "; " + note;
        }
        return text + ".";
    }

    override int React(int verb, string tool) {
        switch (verb) {
            case 0:
                notes.Add("looked at with " + tool);
                return 1;
            case 1:
                Open = !Open;
                return 2;
            case 2, 3:
                Uses = uses + 1;
                tally[tool] = tally[tool] + 1;
                return uses;
        }
        return -1;
    }
)-";

// No part calls another optional method, since a class has three of the six. The order must match
// LuaOptional's, because both are picked by the same index. The dash in the raw strings'
// delimiters lets a bracket followed by a quote stand in the script, as in Summary.
const char* const OrvexOptional[kOptional] = {R"-(
    override void Tick(float dt) {
        timer += dt;
        if (timer > @T.0) {
            timer = 0.0;
            state = (state + 1) % 5;
            Tag("state" + state.ToString());
        }
    }
)-", R"-(
    int Score(List<string> words) {
        int total = 0;
        for word in words {
            if (tally.ContainsKey(word)) {
                total += tally[word] * @M;
            } else {
                total -= word.Len;
            }
        }
        return total;
    }
)-", R"-(
    string Summary(int limit) {
        int shown = 0;
        Func<string, string> mark = [limit] (string s) => s + " (" + limit.ToString() + ")";
        string text = "";
        for note in notes {
            if (shown >= limit) {
                break;
            }
            text += mark(note) + "\n";
            shown++;
        }
        return text;
    }
)-", R"-(
    List<string> Matching(string prefix) {
        List<string> found = new List<string>();
        for note in notes {
            if (note.StartsWith(prefix)) {
                found.Add(note);
            }
        }
        return found;
    }
)-", R"-(
    int Compare(Thing other) {
        int mine = weight * @M + uses;
        int theirs = other.weight;
        if (other is Prop@K same) {
            theirs += same.uses;
        }
        return mine - theirs;
    }
)-", R"-(
    string Say(int mood) {
        string line = "...";
        switch (mood % 4) {
            case 0:
                line = "Hm.";
            case 1:
                line = "I am " + Label + ".";
            case 2:
                line = "Leave me, " + owner + "!";
        }
        return line;
    }
)-"};

// Make sets uses through the property and calls React with verb 0, so a new object has two notes:
// the constructor's and "looked at with hand".
const char* const OrvexTail = R"-(
    static Prop@K Make(string owner) {
        Prop@K p = new Prop@K("prop@K");
        p.owner = owner;
        p.Uses = @U;
        p.React(0, "hand");
        return p;
    }
}
)-";

// Inheritance by metatables: a key missing in an object is looked up in its class, then in the
// class's base. A derived new lets Thing.new make the table and then puts its own metatable in
// place of Thing's. This text has to come first, as each Prop class reads its base's global when
// the chunk runs.
const char* const LuaBases = R"-(Thing = {}
Thing.__index = Thing
function Thing.new(n)
  local self = setmetatable({}, Thing)
  self.name = n
  self.weight = 1
  self.tags = {}
  return self
end
function Thing:getName() return self.name end
function Thing:Describe() return "a thing called " .. self.name end
function Thing:React(verb, tool) return 0 end
function Thing:Tick(dt) end
function Thing:Tag(t)
  for _, have in ipairs(self.tags) do
    if have == t then return end
  end
  self.tags[#self.tags + 1] = t
end
Actor = setmetatable({}, {__index = Thing})
Actor.__index = Actor
function Actor.new(n) local self = Thing.new(n) self.health = 10 return setmetatable(self, Actor) end
function Actor:getSpeed() return 2 end
Item = setmetatable({}, {__index = Thing})
Item.__index = Item
function Item.new(n) local self = Thing.new(n) self.value = #n return setmetatable(self, Item) end
Place = setmetatable({}, {__index = Thing})
Place.__index = Place
function Place.new(n) local self = Thing.new(n) self.exits = {} return setmetatable(self, Place) end
)-";

// Properties become get and set methods, and setUses cuts negative values to 0 like the Orvex
// setter. An absent key reads as nil, so React counts with "or 0". The classes are globals; 230
// locals in one chunk would pass Lua's limit of 200 in a function.
const char* const LuaHead = R"-(Prop@K = setmetatable({}, {__index = @B})
Prop@K.__index = Prop@K

function Prop@K:getOpen() return self.open end
function Prop@K:setOpen(v) self.open = v end
function Prop@K:getUses() return self.uses end
function Prop@K:setUses(v) if v < 0 then v = 0 end self.uses = v end
function Prop@K:getLabel() return self.name .. "/" .. tostring(self.state) end

function Prop@K.new(n)
  local self = @B.new(n)
  setmetatable(self, Prop@K)
  self.state = @S
  self.uses = 0
  self.timer = 0.0
  self.owner = "nobody"
  self.open = false
  self.notes = {}
  self.tally = {}
  self.notes[#self.notes + 1] = "made as @K"
  self.tally["made"] = @K
  self.weight = @W
  return self
end

function Prop@K:Describe()
  local text = "It is " .. self.name
  if self:getOpen() then
    text = text .. ", open"
  else
    text = text .. ", closed"
  end
  for _, note in ipairs(self.notes) do
    text = text .. "; " .. note
  end
  return text .. "."
end

function Prop@K:React(verb, tool)
  if verb == 0 then
    self.notes[#self.notes + 1] = "looked at with " .. tool
    return 1
  elseif verb == 1 then
    self:setOpen(not self:getOpen())
    return 2
  elseif verb == 2 or verb == 3 then
    self:setUses(self.uses + 1)
    self.tally[tool] = (self.tally[tool] or 0) + 1
    return self.uses
  end
  return -1
end
)-";

// getmetatable gives the object's own class and stands in for the Orvex "is" test; the switch
// becomes an if chain over a remainder taken once.
const char* const LuaOptional[kOptional] = {R"-(
function Prop@K:Tick(dt)
  self.timer = self.timer + dt
  if self.timer > @T.0 then
    self.timer = 0.0
    self.state = (self.state + 1) % 5
    self:Tag("state" .. tostring(self.state))
  end
end
)-", R"-(
function Prop@K:Score(words)
  local total = 0
  for _, word in ipairs(words) do
    if self.tally[word] ~= nil then
      total = total + self.tally[word] * @M
    else
      total = total - #word
    end
  end
  return total
end
)-", R"-(
function Prop@K:Summary(limit)
  local shown = 0
  local mark = function(s) return s .. " (" .. tostring(limit) .. ")" end
  local text = ""
  for _, note in ipairs(self.notes) do
    if shown >= limit then
      break
    end
    text = text .. mark(note) .. "\n"
    shown = shown + 1
  end
  return text
end
)-", R"-(
function Prop@K:Matching(prefix)
  local found = {}
  for _, note in ipairs(self.notes) do
    if note:sub(1, #prefix) == prefix then
      found[#found + 1] = note
    end
  end
  return found
end
)-", R"-(
function Prop@K:Compare(other)
  local mine = self.weight * @M + self.uses
  local theirs = other.weight
  if getmetatable(other) == Prop@K then
    theirs = theirs + other.uses
  end
  return mine - theirs
end
)-", R"-(
function Prop@K:Say(mood)
  local line = "..."
  local m = mood % 4
  if m == 0 then
    line = "Hm."
  elseif m == 1 then
    line = "I am " .. self:getLabel() .. "."
  elseif m == 2 then
    line = "Leave me, " .. self.owner .. "!"
  end
  return line
end
)-"};

// Nothing has to be closed here, unlike in OrvexTail, as Lua's methods are separate statements.
const char* const LuaTail = R"-(
function Prop@K.Make(owner)
  local p = Prop@K.new("prop@K")
  p.owner = owner
  p:setUses(@U)
  p:React(0, "hand")
  return p
end
)-";

std::string GameProgram(int& lines, const char* bases, const char* head, const char* const (&optional)[kOptional],
                        const char* tail) {
    std::string text;
    lines = 0;
    // The bases have no placeholders, so class 0 puts nothing into them; Fill still counts their
    // lines.
    const GameClass none(0);
    Fill(text, lines, bases, none);
    for (int k = 0; k < kGameClasses; ++k) {
        const GameClass c(k);
        Fill(text, lines, head, c);
        // Division and remainder run left to right, so this is 1 + (k / 6) % 4, from 1 to 4. The
        // indexes k, k + step and k + step + 1 then differ modulo 6; a step of 5 would bring the
        // third back to the first. For k = 20 the step is 4 and the indexes are 2, 0 and 1:
        // Summary, Tick and Score.
        const int step = 1 + k / kOptional % (kOptional - 2);
        Fill(text, lines, optional[k % kOptional], c);
        Fill(text, lines, optional[(k + step) % kOptional], c);
        Fill(text, lines, optional[(k + step + 1) % kOptional], c);
        Fill(text, lines, tail, c);
    }
    return text;
}

} // namespace

std::string GeneratedOrvexGameUnit(int& lines) {
    return GameProgram(lines, OrvexBases, OrvexHead, OrvexOptional, OrvexTail);
}

std::string GeneratedLuaGameChunk(int& lines) {
    return GameProgram(lines, LuaBases, LuaHead, LuaOptional, LuaTail);
}
