// The clip of a monster standing on a world tile: six sequences (stand, idle and attack, facing left or right) from
// the monster's row, chained so that an idle monster keeps alternating its idles and an attacking one falls back
// to idling on the same side.
#pragma once

#include "view/guiExt/Movieclip.h"

#include <string>
#include <vector>

class MCMonster : public Movieclip {
public:
    explicit MCMonster(MovieclipInfo* info);
    ~MCMonster() override;

    /// The clip of a monster of the "rebel" table, autoreleased; null for an id the table does not hold.
    static MCMonster* createMovieClipByInfo(const std::string& monsterId);
    /// Plays the sequence that follows the finished one.
    void playComplete(engine::Ref* name) override;
    /// Places the clip at the tile its sprite is tagged with.
    void updateSiteToWorld();

    int getResourceType() const { return resourceType; }
    void setResourceType(int type) { resourceType = type; }

    /// The sequence that follows a finished one and its loop count (0: none); `random` is a fresh generator value.
    struct Next {
        std::string name;
        unsigned loops = 0;
        bool stopsSound = false;
    };
    static Next nextSequence(const std::string& finished, long random);
    /// The frame names of a sequence kind ("attack1", "stand1", "stand2") of the picture set P.
    static std::vector<std::string> frameNames(const std::string& picture, const std::string& kind);

private:
    int resourceType = 0;
};
