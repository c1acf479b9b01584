/*
 * Lays out, draws and drags the slider. Layout spans the track and front across the window and,
 * with a thumb, pulls both in by half its width at each end. OnChange then moves the front's right
 * edge and the thumb to the stored value, and crops the front texture's source to the same
 * fraction. A drag runs from a press through moves to a release or a leave: each move turns the x
 * position into a clamped fraction, stores it and fires "on_change".
 */
#include "vyr/gui/Slider.h"

#include "vyr/gui/Resources.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/render/IRender.h"

#include <tinyxml.h>

namespace gui
{
namespace
{

// The window's height when the piece's own is 0; always the window's width.
math::Rect Fitted(math::Rect piece, const math::Rect& window)
{
    if (piece.Height() == 0.0f)
    {
        piece = window;
    }
    piece.right = piece.left + window.Width();
    return piece;
}

// Moved to the window's left edge and centred on it vertically.
math::Rect Centred(math::Rect piece, float left, const math::Rect& window)
{
    piece.MoveTo(left, window.top + (window.Height() - piece.Height()) * 0.5f);
    return piece;
}

float Clamped(float value)
{
    if (value > 1.0f)
    {
        return 1.0f;
    }
    return value < 0.0f ? 0.0f : value;
}

} // namespace

Slider::Slider(const std::string& id, const math::Rect& rect, const core::ptr<render::Tile>& front,
               const core::ptr<render::Tile>& back)
    : DrawableWindow(id, rect), m_frontTile(front), m_backTile(back)
{
    if (m_frontTile)
    {
        // The full source is kept apart because OnChange crops m_frontSource's right edge to the
        // value and needs the uncropped width every time.
        m_fullFrontSource = m_frontSource = m_frontTile->rect;
    }
    LayOut();
}

Slider::Slider(const TiXmlElement* element) : DrawableWindow(element), core::Context::Link(element)
{
    if (const TiXmlElement* front = element->FirstChildElement("front"))
    {
        m_frontTile = ReadTile(front);
        // Without a tile, the source falls back to math::Rect::Unit, so the cropping still has a
        // width to scale.
        m_fullFrontSource = m_frontSource = m_frontTile ? m_frontTile->rect : math::Rect::Unit;
        m_frontRect = math::Rect(front);
    }
    if (const TiXmlElement* back = element->FirstChildElement("back"))
    {
        m_backTile = ReadTile(back);
        m_backRect = math::Rect(back);
    }
    if (const TiXmlElement* key = element->FirstChildElement("key"))
    {
        // The thumb counts as present even when its tile cannot be read, so its rectangle still
        // narrows the track.
        m_hasKey = true;
        m_keyTile = ReadTile(key);
        m_keyRect = math::Rect(key);
    }
    LayOut();
}

// Track and front span the window, less half a thumb at either end.
void Slider::LayOut()
{
    m_frontRect = Centred(Fitted(m_frontRect, m_rect), m_rect.left, m_rect);
    m_backRect = Centred(Fitted(m_backRect, m_rect), m_rect.left, m_rect);
    const float k = KeyWidth();
    m_keyRect = Centred(m_keyRect, m_frontRect.right - k * 0.5f, m_rect);
    if (m_hasKey)
    {
        for (math::Rect* piece : {&m_backRect, &m_frontRect})
        {
            // Both pieces lose half the thumb's width at each end: a 200-wide window at left 0
            // with a 20-wide thumb gets a track from 10 to 190, and Range gives 180.
            piece->Offset(k * 0.5f, 0.0f);
            piece->right -= k;
        }
    }
    m_enabled = true;
    OnChange();
}

float Slider::KeyWidth() const
{
    return m_hasKey ? m_keyRect.Width() : 0.0f;
}

float Slider::Range() const
{
    return m_rect.Width() - KeyWidth();
}

void Slider::OnChange()
{
    core::Context::Link::Update();
    const float value = Clamped(GetValue().AsFloat());
    m_frontSource.right =
        m_frontSource.left + value * (m_fullFrontSource.right - m_fullFrontSource.left);
    const float k = KeyWidth();
    if (!m_hasKey)
    {
        m_frontRect.right = m_rect.left + value * m_rect.Width();
        return;
    }
    // The thumb's centre travels from left + k/2 over Range; with the numbers above and a value of
    // 0.5, the centre is 10 + 90 = 100, the front ends at 100 and the thumb's left edge sits at
    // 90.
    const float centre = m_rect.left + k * 0.5f + value * Range();
    m_frontRect.right = centre;
    m_keyRect = Centred(m_keyRect, centre - k * 0.5f, m_rect);
}

void Slider::Update()
{
    // OnChange moves only the right edge, so the left and top are set here each frame from the
    // window's current rectangle.
    m_frontRect.left = m_rect.left + KeyWidth() * 0.5f;
    m_frontRect.top = m_rect.top;
    Window::Update();
}

// A slider without range has nothing to show.
void Slider::Draw()
{
    const bool accepted = BeginDraw();
    if (Range() > 0.0f)
    {
        m_renderer->SetFilter(0);
        if (m_backTile)
        {
            m_renderer->DrawTile(m_backRect, *m_backTile);
        }
        // At a value of 0 the cropped source has no width, so the front is skipped.
        if (m_frontTile && GetValue().AsFloat() > 0.0f)
        {
            m_renderer->DrawTexture(m_frontRect, m_frontTile->color,
                                    m_frontTile->GetTexture().Get(), m_frontSource);
        }
        if (m_keyTile)
        {
            m_renderer->DrawTile(m_keyRect, *m_keyTile);
        }
    }
    if (accepted)
    {
        EndDraw();
    }
}

void Slider::HandleEvent(const Event& event)
{
    switch (event.type)
    {
    case Event::LEAVE:
        m_dragging = false;
        break;
    case Event::MOVE:
        if (m_dragging)
        {
            Drag(event.pos.x);
        }
        break;
    case Event::BUTTON_DOWN:
        // Any button starts a drag; the event's button is not checked.
        m_dragging = true;
        m_captureOnPress = true;
        break;
    case Event::BUTTON_UP:
        EndDrag();
        break;
    default:
        break;
    }
}

// The position is measured from the slider's own left edge while it holds
// the mouse. The value is stored before "on_change" runs, so the slider is
// laid out anew by then.
void Slider::Drag(float x)
{
    const float range = Range();
    if (range <= 0.0f)
    {
        return;
    }
    // With k = 20 and a range of 180, x = 100 gives (100 - 10) / 180 = 0.5, and any x below 10
    // clamps to 0. The check above keeps the division off a zero range.
    const float fraction = Clamped((x - KeyWidth() * 0.5f) / range);
    SetValue(Value(fraction));
    FireHandler("on_change", fraction);
}

void Slider::EndDrag()
{
    if (m_dragging)
    {
        m_captureOnPress = false;
        RootWindow* root = RootWindow::Instance();
        // Only a capture held by this slider is released, so one taken by another window survives.
        if (root->GetCapture().Get() == this)
        {
            root->ReleaseCapture();
        }
    }
    m_dragging = false;
}

Window* Slider::Create(const TiXmlElement* element)
{
    return new Slider(element);
}

void Slider::Register()
{
    WindowFactory::Instance()->Register("slider", &Slider::Create);
}

} // namespace gui
