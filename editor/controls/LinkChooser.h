// LinkChooser: how the link controls ask the user for an object. The choosers of the dialog
// subsystem install themselves as the factory; without one a plain chooser lists the
// candidate objects by name with OK and Cancel.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/model/TQelObjRef.h"

class BaseContainer;
class TQelObjFilter;
struct ValidLinkRule;

struct LinkChooserRequest {
    // Bound mode: the field and its object, whose valid-link rules give the candidates.
    int32_t fieldId = -1;
    TQelObjRef owner;
    // The field is a link list: its first object stands for the current value.
    bool linkList = false;
    // Custom mode: the caller's rules, or else its filter.
    const std::vector<ValidLinkRule>* rules = nullptr;
    const TQelObjFilter* filter = nullptr;
    TQelObjRef preselected;
};

// Called with the chosen object when the chooser closes with OK, never otherwise.
using LinkChosen = std::function<void(const TQelObjRef& chosen)>;
// Opens a modal chooser over the root; false when it cannot open (nothing is called then).
using LinkChooserFactory =
    std::function<bool(BaseContainer* root, const LinkChooserRequest& request, LinkChosen chosen)>;

// An empty factory brings the plain chooser back.
void SetLinkChooserFactory(LinkChooserFactory factory);
bool OpenLinkChooser(BaseContainer* root, const LinkChooserRequest& request, LinkChosen chosen);

// The plain chooser's rows, in the order of the rules' target filters (or the filter's).
std::vector<TQelObjRef> CollectLinkCandidates(const LinkChooserRequest& request);
