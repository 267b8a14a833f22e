// MoviePreviewBox: the path control's video preview inside the editor's frame. Each draw
// blacks the box, lets the editor's movie player draw its current picture into the box's area
// through the installed renderer, and draws the played fraction as a blue bar along the foot;
// when the movie has ended or failed, the dialog holding the box closes with 0. Pointer moves
// and presses reach the player as SDL motion (a held or pressed button seeks).
#pragma once

#include "gui/core/Component.h"

class GraphicsInterface;
class MoviePlayer;

class MoviePreviewBox : public Component {
public:
    explicit MoviePreviewBox(MoviePlayer& player);

    void Draw() override;
    bool HandleEvent(Event* event) override;
    bool IsFinished() const { return finished; }

private:
    MoviePlayer& player;
    bool finished = false;
};

// The editor's one movie player for previews.
MoviePlayer& EditorMoviePlayer();
// The renderer the previews draw with: the editor's, installed where its graphics are made;
// without one the movie is timed and ends, but draws nothing.
void SetMoviePreviewRenderer(GraphicsInterface* renderer);
GraphicsInterface* GetMoviePreviewRenderer();
