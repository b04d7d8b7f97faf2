#pragma once
// The video window "VIDEO PHOTO" of the "Capture Vidéo" action: the live picture of a camera, photos
// taken from it as JPEG files into a folder, and that folder's photos listed and shown. The camera
// is held only while the window shows its live picture. Without a camera the window says so and
// everything else keeps working.
#include "app/model/image_file.h"
#include "app/model/program_context.h"

#include "platform/forms/button.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control.h"
#include "platform/gfx/bitmap.h"
#include "platform/video/video_devices.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TFVideo : public platform::forms::Form, public VideoWindow {
public:
    // The program's video window while it lives; its photos go first to the program's temporary folder.
    TFVideo(platform::Window* owner, ProgramContext& program);
    ~TFVideo() override;

    // Shown: the cameras are looked for and the first one's live picture starts. Hidden: the live
    // picture stops and the camera is released.
    void ShowVideo(bool show) override;

    // "Source": looks for the cameras again into the drop-down.
    void SourceClick();
    // "Paramètres": names the camera and its picture size.
    void ParametresClick();
    // "Vidéo": starts or stops the live picture.
    void VideoClick();
    // "Prendre une photo": the camera's picture shown written as a JPEG file into the folder, then
    // listed.
    void PhotoClick();
    // "Fichier ...": another folder for the photos.
    void FichierClick();
    // Takes the camera's newest picture, when it has one, and shows it.
    void TakeFrame();

    bool Live() const { return stream_ != nullptr; }
    // What the window says under its buttons: the camera shown, or why there is none.
    const std::u16string& Status() const { return status_; }
    const std::shared_ptr<platform::Bitmap>& Picture() const { return picture_; }
    // The folder where photos go (the temporary folder at first).
    std::u16string folder;

    platform::forms::Button Source, Parametres, Video, Photo, Fichier;
    // The cameras found, by name.
    platform::forms::ComboBox Sources;
    // The picture, and the folder's "*.jpg" files.
    platform::Window* Image = nullptr;
    platform::Window* Files = nullptr;

    // The user closed the window.
    std::function<void()> OnClosed;

protected:
    void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override;

private:
    friend std::intptr_t VideoPictureProc(platform::Window*, std::uint32_t, std::uintptr_t, std::intptr_t);
    void StartVideo();
    void StopVideo();
    void SetStatus(const std::u16string& text);
    void RefreshFiles();
    void ShowFile();
    void PaintPicture();

    ProgramContext& program_;
    std::vector<platform::VideoDeviceInfo> devices_;
    std::unique_ptr<platform::VideoStream> stream_;
    std::shared_ptr<platform::Bitmap> picture_;
    bool frameShown_ = false; // the picture is the camera's, not a photo of the list
    std::u16string status_;
};
