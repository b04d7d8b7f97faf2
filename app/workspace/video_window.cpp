/*
 * Shows a camera's live picture or a saved photo in one child window, and saves camera frames as
 * photos. While stream_ is open, a timer on that window calls TakeFrame, which replaces picture_
 * and asks for a repaint; PaintPicture then draws picture_ and status_. ShowFile puts a loaded
 * photo into the same picture_, and frameShown_ tells the two apart.
 */
#include "app/workspace/video_window.h"

#include "app/desktop/info_message.h"
#include "app/workspace/photo_files.h"

#include "platform/core/file_system.h"
#include "platform/core/utf.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/paint.h"
#include "platform/ui/timer.h"

#include <algorithm>

namespace video_window_detail {

constexpr char16_t kPictureClass[] = u"VideoPicture";
constexpr std::uintptr_t kFrameTimer = 1;
// Pictures are taken ten times a second while the live picture runs.
constexpr std::uint32_t kFrameIntervalMs = 100;
constexpr int kFilesId = 1;
constexpr char16_t kNoCamera[] = u"Aucune caméra vidéo n'a été trouvée";

TFVideo* VideoOf(platform::Window* window)
{
    return reinterpret_cast<TFVideo*>(platform::GetUserData(window));
}

} // namespace video_window_detail

using namespace video_window_detail;

std::intptr_t VideoPictureProc(platform::Window* window, std::uint32_t kind, std::uintptr_t wparam,
                               std::intptr_t lparam)
{
    // The pointer is null while the window is still being created and after the destructor has
    // cleared it.
    if (TFVideo* video = VideoOf(window)) {
        if (kind == platform::Message::Paint) {
            video->PaintPicture();
            return 0;
        }
        if (kind == platform::Message::Timer && wparam == kFrameTimer) {
            video->TakeFrame();
            return 0;
        }
    }
    return platform::DefaultWindowProc(window, kind, wparam, lparam);
}

TFVideo::TFVideo(platform::Window* owner, ProgramContext& program)
    : Form(u"FVideo", u"VIDEO PHOTO", 660, 410, owner),
      Source(u"Source", Handle(), u"Source"),
      Parametres(u"Parametres", Handle(), u"Paramètres"),
      Video(u"Video", Handle(), u"Vidéo"),
      Photo(u"Photo", Handle(), u"Prendre une photo"),
      Fichier(u"Fichier", Handle(), u"Fichier ..."),
      Sources(u"Sources", Handle()),
      program_(program)
{
    Source.SetBounds(8, 8, 80, 26);
    Parametres.SetBounds(94, 8, 90, 26);
    Video.SetBounds(190, 8, 70, 26);
    Photo.SetBounds(266, 8, 130, 26);
    Fichier.SetBounds(402, 8, 90, 26);
    Sources.SetBounds(500, 8, 152, 200);
    Source.OnClick = [this] { SourceClick(); };
    Parametres.OnClick = [this] { ParametresClick(); };
    Video.OnClick = [this] { VideoClick(); };
    Photo.OnClick = [this] { PhotoClick(); };
    Fichier.OnClick = [this] { FichierClick(); };
    // A running picture moves to the newly chosen camera at once; otherwise the choice waits for
    // the next StartVideo, which reads it from the drop-down.
    Sources.OnChange = [this] {
        if (Live())
            StartVideo();
    };

    platform::RegisterWindowClass({kPictureClass, &VideoPictureProc, 0, platform::Cursor::Arrow, 0x000000});
    platform::WindowSpec picture;
    picture.className = kPictureClass;
    picture.style = platform::style::Child | platform::style::Visible;
    picture.x = 8;
    picture.y = 42;
    picture.width = 480;
    picture.height = 360;
    picture.parent = Handle();
    Image = platform::CreateWindow(picture);
    platform::SetUserData(Image, reinterpret_cast<std::uintptr_t>(this));
    Files = platform::CreateWindow({platform::control_class::ListBox, u"",
                                    platform::style::Child | platform::style::Visible | platform::style::Border |
                                        platform::style::VScroll | platform::list_box_style::Notify,
                                    0, 496, 42, 156, 360, Handle(), kFilesId});

    folder = program_.tempFolder;
    // Closing the window only hides it, as switching the action off does.
    OnClose = [this] {
        ShowVideo(false);
        if (OnClosed)
            OnClosed();
        // False refuses the close itself, so the same form can be shown again.
        return false;
    };
    program_.video = this;
}

TFVideo::~TFVideo()
{
    StopVideo();
    // Image may already be gone. If it stands, it outlasts this destructor's body and can still
    // get messages, so it must not keep a pointer to this object.
    if (platform::IsWindow(Image))
        platform::SetUserData(Image, 0);
    // A later TFVideo may have put itself in this place, and its entry must stay.
    if (program_.video == this)
        program_.video = nullptr;
}

void TFVideo::ShowVideo(bool show)
{
    if (!show) {
        StopVideo();
        Show(false);
        return;
    }
    Show(true);
    RefreshFiles();
    // Has to come before the start: it fills devices_ and selects the camera StartVideo opens.
    // With no camera it has already set the status, and nothing is started.
    SourceClick();
    if (!devices_.empty())
        StartVideo();
}

void TFVideo::SourceClick()
{
    // The list and the drop-down are refilled together, so an item's index in one is its index in
    // the other; ParametresClick and StartVideo rely on this. The selection returns to the first
    // camera, whatever was chosen before.
    devices_ = platform::CurrentVideoDevices().List();
    Sources.Clear();
    for (std::size_t i = 0; i < devices_.size(); ++i)
        Sources.Add(devices_[i].name, static_cast<int>(i));
    Sources.SetItemIndex(devices_.empty() ? -1 : 0);
    const bool any = !devices_.empty();
    platform::EnableWindow(Video.Handle(), any);
    platform::EnableWindow(Parametres.Handle(), any);
    if (!any) {
        // The last camera may have been unplugged while its picture ran, so the stream and its
        // timer are ended too.
        StopVideo();
        SetStatus(kNoCamera);
    } else if (Live()) {
        StartVideo(); // on the camera the drop-down now shows
    } else {
        SetStatus(u"Caméra : " + devices_.front().name);
    }
}

void TFVideo::ParametresClick()
{
    const int chosen = Sources.ItemIndex();
    // The index is -1 when no camera was listed.
    if (chosen < 0 || chosen >= static_cast<int>(devices_.size())) {
        ShowInfoMessage(kNoCamera, u"");
        return;
    }
    std::u16string text = devices_[chosen].name + u"\n" + devices_[chosen].path;
    if (picture_ && Live())
        text += platform::Utf8ToUtf16("\nImage : " + std::to_string(picture_->Width()) + " x " +
                                      std::to_string(picture_->Height()));
    ShowInfoMessage(text, u"");
}

void TFVideo::VideoClick()
{
    if (Live())
        StopVideo();
    else
        StartVideo();
}

void TFVideo::StartVideo()
{
    // The old stream is closed before another is opened, so the same camera can be restarted. A
    // start that fails below leaves the video stopped.
    StopVideo();
    const int chosen = Sources.ItemIndex();
    if (chosen < 0 || chosen >= static_cast<int>(devices_.size())) {
        SetStatus(kNoCamera);
        return;
    }
    std::u16string error;
    stream_ = platform::CurrentVideoDevices().Open(devices_[chosen].path, error);
    if (!stream_) {
        SetStatus(u"Caméra indisponible : " + error);
        return;
    }
    SetStatus(u"Caméra : " + devices_[chosen].name);
    // The timer starts only once a stream is open, which lets StopVideo take an empty stream_ to
    // mean that no timer runs.
    platform::SetTimer(Image, kFrameTimer, kFrameIntervalMs);
}

// Leaves picture_ and frameShown_ alone, so the last frame stays on view and can still be saved as
// a photo. Calling it when nothing runs does nothing.
void TFVideo::StopVideo()
{
    if (!stream_)
        return;
    platform::KillTimer(Image, kFrameTimer);
    stream_.reset();
}

void TFVideo::TakeFrame()
{
    platform::VideoFrame frame;
    // With no frame to take, the earlier picture stays until a later tick.
    if (!stream_ || !stream_->TakeFrame(frame))
        return;
    // An empty or incomplete frame gives no bitmap, and the last good one is kept.
    if (auto bitmap = FrameBitmap(frame)) {
        picture_ = std::move(bitmap);
        frameShown_ = true;
        // No erasing is asked for: PaintPicture fills the whole area itself, and clearing it at
        // every frame could flicker.
        platform::InvalidateRect(Image, nullptr, false);
    }
}

void TFVideo::PhotoClick()
{
    // frameShown_ is false after ShowFile, so a photo opened from the list is not saved again as a
    // new one.
    if (!picture_ || !frameShown_) {
        ShowInfoMessage(u"Aucune image à enregistrer", u"");
        return;
    }
    const std::u16string name = NewPhotoName(folder);
    if (!SavePhoto(*picture_, folder + u"/" + name)) {
        ShowInfoMessage(u"Impossible d'enregistrer la photo :\n" + folder + u"/" + name, u"");
        return;
    }
    // The list must be read again before the selection, as the new file's name is not in it until
    // then.
    RefreshFiles();
    platform::ListSetCurSel(Files, platform::ListFindString(Files, -1, name, true));
}

void TFVideo::FichierClick()
{
    // A cancelled dialog gives no value, and the folder and list stay as they were.
    if (const auto chosen = platform::BrowseForFolder(Handle(), u"Dossier des photos", folder)) {
        folder = *chosen;
        RefreshFiles();
    }
}

void TFVideo::RefreshFiles()
{
    // The list holds bare names and ShowFile puts the folder before them, so it must be refilled
    // whenever the folder changes.
    platform::ListResetContent(Files);
    for (const platform::FileEntry& entry : platform::FindFiles(folder + u"/*.jpg"))
        platform::ListAddString(Files, entry.name);
}

// A photo chosen in the list is shown in place of the live picture.
void TFVideo::ShowFile()
{
    const int chosen = platform::ListGetCurSel(Files);
    if (chosen < 0)
        return;
    const std::u16string file = folder + u"/" + platform::ListGetText(Files, chosen);
    // Loaded before anything is stopped, so a file that cannot be read leaves the live picture
    // running.
    auto photo = LoadPhoto(file);
    if (!photo) {
        ShowInfoMessage(u"Impossible de lire la photo :\n" + file, u"");
        return;
    }
    // The stream must end before the photo takes its place, or the next tick could replace it with
    // a frame.
    StopVideo();
    picture_ = std::move(photo);
    frameShown_ = false;
    SetStatus(file);
}

void TFVideo::SetStatus(const std::u16string& text)
{
    // The status is painted inside Image by PaintPicture, so a new text needs a repaint to be
    // seen.
    status_ = text;
    platform::InvalidateRect(Image, nullptr, true);
}

void TFVideo::Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    // The list box reports to its parent, this form, so its selection change arrives here. Both
    // the id and the code are tested, and everything else goes on to Form.
    if (kind == platform::Message::Command && platform::CommandId(wparam) == kFilesId &&
        platform::CommandCode(wparam) == platform::notify::ListSelChange) {
        ShowFile();
        return;
    }
    Form::Notified(kind, wparam, lparam);
}

// The picture fitted into the area, keeping its proportions, with the status under it.
void TFVideo::PaintPicture()
{
    platform::PaintSession paint(Image);
    platform::Canvas& canvas = paint.Canvas();
    const platform::Rect area = platform::GetClientRect(Image);
    canvas.FillRect(area, platform::Brush::SolidColor(platform::Rgb(0, 0, 0)));
    const int textHeight = 20;
    platform::Rect room{area.left, area.top, area.right, area.bottom - textHeight};
    if (picture_ && picture_->Width() > 0 && picture_->Height() > 0) {
        // The smaller ratio makes both sides fit. An area of 480 x 360 leaves a room of 480 x 340;
        // a 1280 x 720 picture then takes min(0.375, 0.472) = 0.375 and becomes 480 x 270, with 35
        // free above it.
        const double scale =
            std::min(double(room.Width()) / picture_->Width(), double(room.Height()) / picture_->Height());
        const int width = static_cast<int>(picture_->Width() * scale),
                  height = static_cast<int>(picture_->Height() * scale);
        const int left = room.left + (room.Width() - width) / 2, top = room.top + (room.Height() - height) / 2;
        canvas.StretchBlit({left, top, left + width, top + height}, *picture_,
                           {0, 0, picture_->Width(), picture_->Height()});
    }
    // Without a picture the status stands alone in the middle, where it cannot be missed.
    const platform::Rect line =
        picture_ ? platform::Rect{area.left + 4, area.bottom - textHeight, area.right - 4, area.bottom} : area;
    platform::DrawTextInBox(canvas, status_, line,
                            (picture_ ? platform::draw_text::kLeft : platform::draw_text::kCenter) |
                                platform::draw_text::kVCenter,
                            platform::Rgb(255, 255, 255));
}
