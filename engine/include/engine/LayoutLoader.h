// Loads our JSON layout files (under both the ".csb" and ".json" names the game uses) into
// node trees, and their timelines into timeline actions. The format is described in
// engine/README.md.
#pragma once

#include <string>
#include <vector>

namespace engine {

class ActionTimeline;
class Node;

class LayoutLoader {
  public:
    // A fresh node tree for the file (autoreleased) on every call. A missing file is
    // reported to StrictContent, a damaged one logged; both give null.
    static Node* createNode(const std::string& path);
    // A fresh timeline of the file (autoreleased), empty when the file has none; null
    // (reported or logged as above) when the file cannot be read.
    static ActionTimeline* createTimeline(const std::string& path);
    // The picture files the file's nodes and timeline show, nested layouts included, each
    // once in reading order (sheet frames left out): what to decode before building it.
    // A missing file is not reported here (its build will); a damaged one is logged once,
    // here or by its build.
    static std::vector<std::string> picturesOf(const std::string& path);
    // Has the texture cache decode the pictures of these files over about `frames` frames,
    // ahead of building them (behind a loading screen, or while the screen before shows).
    static void prefetchPictures(const std::vector<std::string>& paths, int frames);
    // Forgets the parsed files (files are read once and kept).
    static void purgeCache();
};

}  // namespace engine
