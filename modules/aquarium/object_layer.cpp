/*
 * Loads the pictures named by the records of `savedata` into GL textures and draws them as flat
 * squares. loadProp reads the file and then the pictures; drawObject later walks the records in
 * depth order and draws those that belong to the pass asked for. Loading and drawing share
 * `savedata`, fish_texture and the pictureLoaded flags. When the texture names are made afresh,
 * forgetObjectPictures has to run before the pictures are loaded again.
 */
#include "object_layer.h"

#include <GL/gl.h>

#include "fish_scene.h"
#include "lumora/module_support.h"
#include "object_pictures.h"
#include "texture_cache.h"

namespace aquarium {

namespace {

// Kept apart from a record's inUse: a record can be in use while its picture failed to load.
bool pictureLoaded[kObjectRecordCount];

// Decodes and uploads record `index`'s picture; false (logged) when it cannot.
bool loadRecordPicture(int index, ObjectPicture* picture) {
    std::string why;
    const std::optional<std::string> path = objectFilePath(savedata, index, &why);
    if (!path) {
        MODULE_LOG("object picture %d not loaded: %s", index, why.c_str());
        return false;
    }
    if (!decodeObjectPicture(*path, picture, &why)) {
        MODULE_LOG("object picture %d not loaded: %s", index, why.c_str());
        return false;
    }
    // Record 4's picture goes to fish_texture[1504], for example. The flag is set only after the
    // upload.
    uploadObjectTexture(fish_texture[kObjectTextureBase + index], picture->rgba);
    pictureLoaded[index] = true;
    savedata.setRecordInUse(index, 1);
    return true;
}

// The Tank switch at 0 turns fog off for every record; otherwise the record's own group decides,
// and only the value 1 means fog.
bool foggedRecord(int index) {
    if (savedata.fog(FogSwitch::Tank) == 0) return false;
    return (index < kFirstPictureRecord ? savedata.fog(FogSwitch::Backdrop) : savedata.fog(FogSwitch::Pictures)) == 1;
}

}  // namespace

bool objectPictureLoaded(int index) { return pictureLoaded[index]; }

void forgetObjectPictures() {
    for (bool& loaded : pictureLoaded) loaded = false;
}

void loadBackdropPicture(int index) {
    ObjectPicture picture;
    // Returning here keeps records 1 to 3 and the old placement when the picture cannot be read.
    if (!loadRecordPicture(index, &picture)) return;
    for (int i = 1; i < kFirstPictureRecord; ++i) savedata.setRecordInUse(i, 0);
    // Goes by the file's own size, since the texture is square for every picture.
    const float size = picture.naturalHeight < picture.naturalWidth ? 2.5f : 2.0f;
    savedata.setRecordPlace(index, 0.0f, 0.0f, -1.0f, size);
}

void loadObjectPicture(int index) {
    ObjectPicture picture;
    loadRecordPicture(index, &picture);
}

void readObjectScene() {
    std::string why;
    if (readFishPref(fishPrefPath(), &savedata, &why) == FishPrefRead::Refused) {
        MODULE_LOG("Fish.pref not read, the objects stay as they were: %s", why.c_str());
    }
}

void loadProp() {
    readObjectScene();
    loadObjectPictures();
}

void loadObjectPictures() {
    if (savedata.record(kBackdropRecord).inUse != 0) loadBackdropPicture(kBackdropRecord);
    for (int i = kFirstPictureRecord; i < kObjectRecordCount; ++i) {
        if (savedata.record(i).inUse != 0) loadObjectPicture(i);
    }
}

std::array<int, 32> objectDrawOrder() {
    std::array<int, 32> order;
    float z[kObjectRecordCount];
    for (int i = 0; i < kObjectRecordCount; ++i) {
        order[static_cast<std::size_t>(i)] = i;
        z[i] = savedata.record(i).z;
    }
    // Sorts positions 4 to 31 only. With z of 0.5, -1 and 0 in records 4, 5 and 6 and higher
    // values after them, the order becomes 5, 6, 4. `a` refers to the slot, so after a swap the
    // next comparison uses the new, lower depth.
    for (int i = kFirstPictureRecord; i < kObjectRecordCount - 1; ++i) {
        for (int j = i + 1; j < kObjectRecordCount; ++j) {
            int& a = order[static_cast<std::size_t>(i)];
            int& b = order[static_cast<std::size_t>(j)];
            if (z[b] < z[a]) std::swap(a, b);
        }
    }
    return order;
}

bool drawnInPass(int index, float z, int pass) {
    // A z of -1 is drawn in pass 0 only, 0 in pass 1 only, and 0.5 in both.
    if (pass == 0) return index < kFirstPictureRecord || z != 0.0f;
    return index >= kFirstPictureRecord && z >= 0.0f;
}

void drawObject(int pass) {
    for (int index : objectDrawOrder()) {
        const ObjectRecord r = savedata.record(index);
        if (r.inUse == 0 || !drawnInPass(index, r.z, pass)) continue;
        // A record whose picture could not be loaded has an empty texture,
        // which would show as a plain white square: it is left out.
        if (!pictureLoaded[index]) continue;
        // Fog is set for each picture and not restored, so it stays as the last picture drawn left
        // it.
        if (foggedRecord(index)) {
            glEnable(GL_FOG);
        } else {
            glDisable(GL_FOG);
        }
        glBindTexture(GL_TEXTURE_2D, fish_texture[kObjectTextureBase + index]);
        glPushMatrix();
        glTranslatef(r.x, r.y, r.z);
        glScalef(r.size, r.size, 1.0f);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glBegin(GL_POLYGON);
        // The texture's first row is the picture's top, so t = 1 belongs to the lower edge.
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(-1.0f, -1.0f, 0.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(1.0f, -1.0f, 0.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(1.0f, 1.0f, 0.0f);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(-1.0f, 1.0f, 0.0f);
        glEnd();
        glPopMatrix();
    }
}

}  // namespace aquarium
