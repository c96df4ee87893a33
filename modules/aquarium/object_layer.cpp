// SPDX-License-Identifier: MIT
#include "object_layer.h"

#include <GL/gl.h>

#include "fish_scene.h"
#include "lumora/clock.h"
#include "lumora/module_support.h"
#include "object_picture_loader.h"
#include "object_pictures.h"
#include "saverkit/textured_square.h"
#include "texture_cache.h"

namespace aquarium {

namespace {

// Loads the pictures named in savedata and draws them around the creatures in two passes. loadProp
// reads the preferences and starts the decoder; finished pictures are uploaded then, or at the
// start of a later pass 0. A record is drawn only once its flag here is set, and
// forgetObjectPictures is what clears the flags. Uploading and drawing both need the GL context to
// be current.
bool pictureLoaded[kObjectRecordCount];
PictureDecoder decoder;

// Uploads a decoded picture into the texture of every record that names it;
// the backdrop is placed by the picture's shape.
void showDecodedPicture(const DecodedPicture& decoded) {
    // One decoded picture can serve several records; each gets its own texture and its own flag.
    for (int index : decoded.job.records) {
        if (!decoded.ok) {
            MODULE_LOG("object picture %d not loaded: %s", index, decoded.why.c_str());
            continue;
        }
        uploadObjectTexture(fish_texture[kObjectTextureBase + index], decoded.picture.rgba);
        pictureLoaded[index] = true;
        savedata.setRecordInUse(index, 1);
        if (index != kBackdropRecord) continue;
        for (int i = 1; i < kFirstPictureRecord; ++i) savedata.setRecordInUse(i, 0);
        const float size = decoded.picture.naturalHeight < decoded.picture.naturalWidth ? 2.5f : 2.0f;
        savedata.setRecordPlace(index, 0.0f, 0.0f, -1.0f, size);
    }
}

// The tank switch overrides the group switches: when it is 0, no record is fogged.
bool foggedRecord(int index) {
    if (savedata.fog(FogSwitch::Tank) == 0) return false;
    const FogSwitch group = index < kFirstPictureRecord ? FogSwitch::Backdrop : FogSwitch::Pictures;
    return fogSwitchOn(group, savedata.fog(group));
}

}  // namespace

bool objectPictureLoaded(int index) { return pictureLoaded[index]; }

void forgetObjectPictures() {
    decoder.stop();
    for (bool& loaded : pictureLoaded) loaded = false;
}

void showReadyObjectPictures() {
    for (const DecodedPicture& decoded : decoder.takeDecoded()) showDecodedPicture(decoded);
}

void readObjectScene() {
    std::string why;
    std::vector<std::string> dropped;
    if (readFishPref(fishPrefPath(), &savedata, &why, &dropped) == FishPrefRead::Refused) {
        MODULE_LOG("Fish.pref not read, the objects stay as they were: %s", why.c_str());
    }
    for (const std::string& line : dropped) MODULE_LOG("Fish.pref: %s", line.c_str());
}

void loadProp() {
    readObjectScene();
    loadObjectPictures();
}

void loadObjectPictures() {
    std::vector<std::string> unusable;
    std::vector<PictureJob> jobs = pictureJobs(savedata, &unusable);
    for (const std::string& line : unusable) MODULE_LOG("%s", line.c_str());
    // A run on the simulated clock (headless) has every picture from its
    // first frame; one in a window never waits for them.
    decoder.start(std::move(jobs), !clockIsSimulated());
    // Uploads whatever is decoded already; the rest is picked up by drawObject.
    showReadyObjectPictures();
}

// Records 0 to 3 keep their places at the front, and the pictures follow by ascending z, so
// farther ones are drawn first. Equal depths need not keep record order: with records 4 and 5 at z
// = 0.5 and record 6 at -1, the swap gives 6, 5, 4.
std::array<int, 32> objectDrawOrder() {
    std::array<int, 32> order;
    float z[kObjectRecordCount];
    for (int i = 0; i < kObjectRecordCount; ++i) {
        order[static_cast<std::size_t>(i)] = i;
        z[i] = savedata.record(i).z;
    }
    for (int i = kFirstPictureRecord; i < kObjectRecordCount - 1; ++i) {
        for (int j = i + 1; j < kObjectRecordCount; ++j) {
            int& a = order[static_cast<std::size_t>(i)];
            int& b = order[static_cast<std::size_t>(j)];
            if (z[b] < z[a]) std::swap(a, b);
        }
    }
    return order;
}

// A picture at z = 0.5 is drawn in both passes, one at 0 only in the second and one at -1 only in
// the first. Records below the picture records belong to pass 0 whatever their z.
bool drawnInPass(int index, float z, int pass) {
    if (pass == 0) return index < kFirstPictureRecord || z != 0.0f;
    return index >= kFirstPictureRecord && z >= 0.0f;
}

void drawObject(int pass) {
    // Taken only in pass 0, so both passes of a frame draw from the same set of loaded pictures.
    if (pass == 0) showReadyObjectPictures();
    for (int index : objectDrawOrder()) {
        const ObjectRecord r = savedata.record(index);
        if (r.inUse == 0 || !drawnInPass(index, r.z, pass)) continue;
        // A record whose picture could not be loaded has an empty texture,
        // which would show as a plain white square: it is left out.
        if (!pictureLoaded[index]) continue;
        // Fog is set for each drawn record and not restored, so code that follows must set GL_FOG
        // for itself.
        if (foggedRecord(index)) {
            glEnable(GL_FOG);
        } else {
            glDisable(GL_FOG);
        }
        glBindTexture(GL_TEXTURE_2D, fish_texture[kObjectTextureBase + index]);
        // The matrix is saved for each record so that one picture's placement does not carry over
        // to the next.
        glPushMatrix();
        glTranslatef(r.x, r.y, r.z);
        glScalef(r.size, r.size, 1.0f);
        saverkit::drawTexturedSquare(saverkit::FirstRow::AtTop);
        glPopMatrix();
    }
}

}  // namespace aquarium
