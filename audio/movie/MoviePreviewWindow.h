// The movie preview window: a small OpenGL window with its own renderer, for playing a movie
// standalone (MoviePlayer::Update) where no engine window exists.
#pragma once

class GraphicsInterface;

// Creates the window (it becomes the application window), its OpenGL context and an
// initialised renderer; false, with a log line, when a window or context exists already or a
// step fails.
bool OpenMoviePreviewWindow();
// Destroys the preview's renderer, context and window, then shuts SDL down.
void CloseMoviePreviewWindow();
// The renderer to pass in MovieOpenRequest::renderer; null without a preview window.
GraphicsInterface* MoviePreviewRenderer();
