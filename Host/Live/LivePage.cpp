/*
 * Builds the live page as one string and supplies the content policy that goes with it. Document
 * joins two constant halves of HTML around the escaped title; nothing else varies from call to
 * call. In the browser the script opens a WebSocket with the token from the page's own address,
 * and each parsed message or picture passes through one promise queue, so layouts, drawing and
 * turn counts take effect in arrival order. Input goes the other way as short text lines, in the
 * form LiveMessage::Read accepts. The two methods depend on each other: whatever the page loads or
 * runs must fit the policy's directives.
 */
#include "Host/Live/LivePage.h"

namespace qor::live {

namespace {

// The first half ends right at the opening title tag, with no newline, so the title's bytes can be
// appended directly. The charset stands ahead of the title because a browser has to know the
// encoding before it reads text that may not be ASCII. The doctype has to stay first, since markup
// ahead of it would put the browser in quirks mode, where layout rules differ. The empty data:
// icon keeps the browser from asking for /favicon.ico, a request that would carry no token; the
// data: source in Policy's img-src allows it.
constexpr std::string_view kHead = R"page(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<link rel="icon" href="data:,">
<title>)page";

// A raw literal: backslashes reach the browser as written, as the script's '\n' and the style's
// \00d7 need, and the sequence that closes the literal must not occur inside it. The script's
// limits mirror LiveMessage's grammar and must change with it, because Read refuses a whole
// message for one integer out of range. Sizes are held to 1..32767, coordinates and wheel steps to
// a million either way, key codes to 255, and surrogates are dropped. Scrolling down three lines
// gives -3 * 40 = -120; Ctrl+C sends 'keydown 67 2', then 'char 3 2', since 67 - 64 = 3.
constexpr std::string_view kBody = R"page(</title>
<style>
html, body { margin: 0; height: 100%; overflow: hidden; font: 13px sans-serif; }
body { display: flex; }
#main { flex: 1; min-width: 0; display: flex; flex-direction: column; }
#screen { position: relative; overflow: hidden; flex: 1; background: #3a6ea5; outline: none;
          user-select: none; touch-action: none; }
#statusline { flex: 0 0 auto; height: 18px; line-height: 18px; padding: 1px 6px; border-top: 1px solid #888;
              background: #f3f3f3; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
#screen canvas { position: absolute; display: block; }
#overlay { position: absolute; inset: 0; z-index: 2147483647; display: none; flex-direction: column;
           align-items: center; justify-content: center; background: rgba(0, 0, 0, 0.6); color: #fff;
           font-size: 16px; }
#overlay button { font-size: 15px; padding: 6px 18px; }
#side { width: 360px; display: flex; flex-direction: column; border-left: 1px solid #888; background: #f3f3f3; }
#side h2 { margin: 0; padding: 4px 8px; font-size: 13px; background: #dcdcdc; border-top: 1px solid #bbb; }
.list { flex: 1; min-height: 0; overflow: auto; padding: 2px 8px; }
#downloads { flex: 0 0 auto; max-height: 120px; }
#requests { font: 11px monospace; }
#requests summary { white-space: nowrap; overflow: hidden; text-overflow: ellipsis; cursor: pointer; }
#requests pre { margin: 0 0 4px 12px; white-space: pre-wrap; word-break: break-all; }
.error { color: #b00000; font-weight: bold; }
#status div[data-repeat]::after { content: " \00d7" attr(data-repeat); color: #666; }
</style>
</head>
<body>
<div id="main">
  <div id="screen" tabindex="-1">
    <div id="overlay"><p id="why"></p><button id="again" type="button">New session</button></div>
  </div>
  <div id="statusline" role="status"></div>
</div>
<div id="side">
  <h2>Status</h2><div id="status" class="list"></div>
  <h2>Requests</h2><div id="requests" class="list"></div>
  <h2>Downloads</h2><div id="downloads" class="list"></div>
</div>
<script>
'use strict';
const $ = (id) => document.getElementById(id);
const screenArea = $('screen'), overlay = $('overlay'), side = $('side'), statusLine = $('statusline');
const token = new URLSearchParams(location.search).get('token') || '';
const socket = new WebSocket((location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host +
                             '/live?token=' + encodeURIComponent(token));
socket.binaryType = 'arraybuffer';
const canvases = new Map();  // window id -> its canvas
const started = new Set();   // the downloads already started
const held = new Set();      // the keys down, let go when the page loses the focus
let turns = 0, sent = 0, pending = 0, over = false;
// Every message is handled in the order it came (a turn counts only once its pictures are
// drawn); pictures are decoded as they come, ahead of their turn in the queue. A browser test
// waits for dataset.sent (the messages this page sent) to equal dataset.input (those the host
// handled, as its last turn says) with nothing pending.
let queue = Promise.resolve();
const counts = document.body.dataset;
counts.turns = counts.input = counts.sent = counts.pending = '0';

// --- the side panel -----------------------------------------------------------------
function append(list, node) {
  const atEnd = list.scrollTop + list.clientHeight >= list.scrollHeight - 4;
  list.appendChild(node);
  while (list.childNodes.length > 500) list.removeChild(list.firstChild);
  if (atEnd) list.scrollTop = list.scrollHeight;
}
// A line the same as the one before is not repeated: the one before counts it (a drag tells
// its target's text at every step).
function note(text, isError) {
  const shown = isError ? 'Error: ' + text : text;
  const list = $('status');
  const last = list.lastElementChild;
  if (last && last.textContent === shown && last.className === (isError ? 'error' : '')) {
    last.dataset.repeat = String(Number(last.dataset.repeat || '1') + 1);
    return;
  }
  const line = document.createElement('div');
  line.textContent = shown;
  if (isError) line.className = 'error';
  append(list, line);
}
// The host's latest Status text stands in the status line under the screen, as a host's
// status bar shows it; the side list keeps them all.
function status(text) {
  statusLine.textContent = text;
  statusLine.title = text;
  note(text);
}
function logBlock(text) {
  const block = document.createElement('details');
  const head = document.createElement('summary');
  const body = document.createElement('pre');
  const cut = text.indexOf('\n');
  head.textContent = cut < 0 ? text : text.slice(0, cut);
  body.textContent = cut < 0 ? '' : text.slice(cut + 1);
  block.append(head, body);
  append($('requests'), block);
}
function offer(name, url) {
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.textContent = name;
  const line = document.createElement('div');
  line.append(link);
  append($('downloads'), line);
  if (!started.has(url)) {
    started.add(url);
    link.click();
  }
}

// A page the control gave the desktop to show (the calendar's print preview): opened in a new
// tab, and listed with the downloads to open again. A view from before the page joined is
// only listed. A browser that blocks the tab says so, and the list still holds it.
function openView(m) {
  const link = document.createElement('a');
  link.href = m.url;
  link.target = '_blank';
  link.rel = 'noopener';
  link.textContent = m.name;
  const line = document.createElement('div');
  line.append(link);
  append($('downloads'), line);
  if (m.earlier) return;
  const tab = window.open(m.url, '_blank');
  if (tab) tab.opener = null;
  else note('The browser did not open ' + m.name + ' in a new tab: it is under Downloads', true);
}

// --- the windows ----------------------------------------------------------------------
function layOut(list) {
  const shown = new Set();
  for (const w of list) {
    const id = Number(w.id);
    shown.add(id);
    let canvas = canvases.get(id);
    if (!canvas) {
      canvas = document.createElement('canvas');
      canvas.dataset.id = String(id);
      canvases.set(id, canvas);
      screenArea.insertBefore(canvas, overlay);
    }
    // Setting a canvas's size clears it, so only a window of another size starts blank.
    if (canvas.width !== w.w || canvas.height !== w.h) {
      canvas.width = w.w;
      canvas.height = w.h;
      canvas.style.width = w.w + 'px';
      canvas.style.height = w.h + 'px';
    }
    canvas.style.left = w.x + 'px';
    canvas.style.top = w.y + 'px';
    canvas.style.zIndex = String(w.z);
    canvas.dataset.caption = w.caption || '';
    canvas.dataset.modal = w.modal ? '1' : '0';
    canvas.dataset.active = w.active ? '1' : '0';
  }
  for (const [id, canvas] of canvases) {
    if (!shown.has(id)) {
      canvas.remove();
      canvases.delete(id);
    }
  }
}
// A binary frame: the window's id, x and y (32-bit, little-endian), then a PNG.
function decode(buffer) {
  if (buffer.byteLength < 12) return Promise.reject(new Error('a picture of ' + buffer.byteLength + ' bytes'));
  const head = new DataView(buffer, 0, 12);
  const id = head.getUint32(0, true), x = head.getInt32(4, true), y = head.getInt32(8, true);
  const png = new Blob([new Uint8Array(buffer, 12)], {type: 'image/png'});
  return createImageBitmap(png, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
      .then((picture) => ({id, x, y, picture}));
}
function draw(p) {
  const canvas = canvases.get(p.id);
  if (canvas) {
    // The rectangle's pixels replace what was there, transparent ones too.
    const g = canvas.getContext('2d');
    g.clearRect(p.x, p.y, p.picture.width, p.picture.height);
    g.drawImage(p.picture, p.x, p.y);
  }
  p.picture.close();
}
function setCursor(m) {
  if (m.png) screenArea.style.cursor = 'url(data:image/png;base64,' + m.png + ') ' + (m.hx | 0) + ' ' + (m.hy | 0) + ', default';
  else screenArea.style.cursor = m.css || 'default';
}
function end(text) {
  if (over) return;
  over = true;
  $('why').textContent = text;
  overlay.style.display = 'flex';
}
function handle(m) {
  switch (m.t) {
    case 'hello': if (m.title) document.title = m.title; note('Connected: ' + m.control); sessionHello(m); break;
    case 'windows': layOut(m.list || []); break;
    case 'cursor': setCursor(m); break;
    case 'status': status(m.text); break;
    case 'log': logBlock(m.text); break;
    case 'download': offer(m.name, m.url); break;
    case 'view': openView(m); break;
    case 'error': note(m.text, true); break;
    case 'turn':
      counts.input = String(m.input);
      counts.turns = String(++turns);
      break;
    case 'ended': end('The session has ended: ' + m.reason); socket.close(1000); break;
  }
}
function inTurn(step) {
  counts.pending = String(++pending);
  queue = queue.then(step).catch((x) => note('the page could not show a change: ' + x, true)).then(() => {
    counts.pending = String(--pending);
  });
}
socket.onmessage = (e) => {
  if (typeof e.data === 'string') {
    let m;
    try {
      m = JSON.parse(e.data);
    } catch (x) {
      note('the server sent a message that is not JSON', true);
      return;
    }
    inTurn(() => handle(m));
  } else {
    const picture = decode(e.data);
    picture.catch(() => {});  // reported in its turn
    inTurn(() => picture.then(draw));
  }
};
socket.onclose = (e) => {
  inTurn(() => socketLost(e));
};
$('again').addEventListener('click', newSession);

// --- the session behind the page ------------------------------------------------------
// A reload carries the session's token and comes back to the same worker; a new session
// starts at the entry address the hello names.
let entry = '';
function sessionHello(m) {
  if (typeof m.entry === 'string' && m.entry.startsWith('/?')) entry = m.entry;
}
function newSession() {
  if (entry) location.assign(entry);
  else location.reload();
}
// A socket that closed without an 'ended': the front knows whether the session's worker went
// (killed, say, before it could tell the page), and why.
async function socketLost(e) {
  if (over) return;
  for (let attempt = 0; attempt < 5; ++attempt) {
    try {
      const r = await fetch('/ended?token=' + encodeURIComponent(token), { cache: 'no-store' });
      if (r.ok) {
        const m = await r.json();
        if (typeof m.entry === 'string' && m.entry.startsWith('/?')) entry = m.entry;
        return end('The session has ended: ' + m.reason);
      }
    } catch (x) {
      break;  // the front itself is gone
    }
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  end('The connection was lost' + (e.reason ? ': ' + e.reason : '') + ' (' + e.code + ')');
}

// --- what the person does -------------------------------------------------------------
function send(text) {
  if (over || socket.readyState !== WebSocket.OPEN) return;
  socket.send(text);
  counts.sent = String(++sent);
}
function shift(e) {
  return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
}
const clamp = (v) => Math.max(-1000000, Math.min(1000000, Math.round(v)));
function at(e) {
  const r = screenArea.getBoundingClientRect();
  return clamp(e.clientX - r.left) + ' ' + clamp(e.clientY - r.top);
}
const buttonOf = {0: 1, 2: 2, 1: 4};  // the browser's left, middle and right
function sendSize() {
  const w = Math.max(1, Math.min(32767, screenArea.clientWidth));
  const h = Math.max(1, Math.min(32767, screenArea.clientHeight));
  send('size ' + w + ' ' + h);
}
let sizeTimer = 0;
new ResizeObserver(() => {
  clearTimeout(sizeTimer);
  sizeTimer = setTimeout(sendSize, 150);
}).observe(screenArea);
socket.onopen = sendSize;

// Moves and the release still arrive while a button is held outside the screen area. (Not
// once the session is over: the overlay's button must get its own click.)
screenArea.addEventListener('pointerdown', (e) => {
  if (!over) screenArea.setPointerCapture(e.pointerId);
});
screenArea.addEventListener('mousedown', (e) => {
  if (over) return;
  e.preventDefault();
  screenArea.focus({preventScroll: true});
  const b = buttonOf[e.button];
  if (b) send((e.detail === 2 ? 'dblclick ' : 'down ') + at(e) + ' ' + b + ' ' + shift(e));
});
screenArea.addEventListener('mouseup', (e) => {
  const b = buttonOf[e.button];
  if (b) send('up ' + at(e) + ' ' + b + ' ' + shift(e));
});
screenArea.addEventListener('mousemove', (e) => send('move ' + at(e) + ' ' + (e.buttons & 7) + ' ' + shift(e)));
screenArea.addEventListener('mouseleave', (e) => {
  if ((e.buttons & 7) === 0) send('leave');
});
screenArea.addEventListener('wheel', (e) => {
  e.preventDefault();
  const scale = e.deltaMode === 1 ? 40 : e.deltaMode === 2 ? 120 : 1.2;
  const d = clamp(-e.deltaY * scale);
  if (d !== 0) send('wheel ' + at(e) + ' ' + d + ' ' + shift(e));
}, {passive: false});
screenArea.addEventListener('contextmenu', (e) => e.preventDefault());

// The character a key types, as the platform counts it; 0 for none.
function typed(e) {
  switch (e.key) {
    case 'Enter': return 13;
    case 'Backspace': return 8;
    case 'Tab': return 9;
    case 'Escape': return 27;
  }
  if (e.ctrlKey && !e.altKey && /^[a-z]$/i.test(e.key)) return e.key.toUpperCase().charCodeAt(0) - 64;
  const altGraph = e.getModifierState && e.getModifierState('AltGraph');
  if ((e.ctrlKey || e.altKey) && !altGraph) return 0;
  const points = Array.from(e.key);
  return points.length === 1 ? points[0].codePointAt(0) : 0;
}
// Whether a key is the control's: not one typed into the side panel or copying from it or the
// status line, not one an input method is composing, and not reloading (F5, Ctrl+R), which
// stays the browser's.
function ours(e) {
  const pages = (node) => side.contains(node) || statusLine.contains(node);
  if (over || e.isComposing || e.keyCode === 229 || pages(e.target)) return false;
  const chosen = document.getSelection();
  if (chosen && !chosen.isCollapsed && pages(chosen.anchorNode)) return false;
  if (e.key === 'F5' || (e.ctrlKey && (e.key === 'r' || e.key === 'R'))) return false;
  return e.keyCode > 0 && e.keyCode <= 255;
}
document.addEventListener('keydown', (e) => {
  if (!ours(e)) return;
  e.preventDefault();
  held.add(e.keyCode);
  send('keydown ' + e.keyCode + ' ' + shift(e));
  const code = typed(e);
  if (code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) send('char ' + code + ' ' + shift(e));
});
document.addEventListener('keyup', (e) => {
  if (!ours(e)) return;
  e.preventDefault();
  held.delete(e.keyCode);
  send('keyup ' + e.keyCode + ' ' + shift(e));
});
window.addEventListener('blur', () => {
  for (const key of held) send('keyup ' + key + ' 0');
  held.clear();
});
</script>
</body>
</html>
)page";

}  // namespace

// Builds the document anew at each call and returns it by value, so title needs to live only for
// the call. The title is the one part that comes from the caller, and so the one part that is
// escaped. For R&D <1> the title element holds R&amp;D &lt;1&gt;, which the browser shows as R&D
// <1>. An empty title leaves the element empty. When a hello later carries a title, the script
// assigns it to document.title, which takes plain text and needs no escaping.
std::string LivePage::Document(std::string_view title) {
  // Starts from a copy, since kHead is shared by every call and stays unchanged; the string grows
  // as the title and the much longer second half are appended.
  std::string page(kHead);
  // Works on bytes, not characters. The bytes of a multi-byte UTF-8 sequence are all 0x80 or
  // above, so none can match the ASCII cases below, and é, bytes C3 A9, passes through whole. Each
  // input byte is looked at once and appended text is not read again, so the & of an inserted
  // entity is not escaped a second time: & becomes &amp; and not &amp;amp;.
  for (const char c : title) {
    switch (c) {
      // A bare & could join the letters after it into a character reference: a title written &lt;
      // would show as a single <. Escaped, it goes out as &amp;lt; and shows as the four
      // characters written.
      case '&': page += "&amp;"; break;
      // Inside a title element the browser decodes character references but recognises no tag
      // except the element's own end tag. A title containing that end tag would close the element
      // early, and the rest would be read as page markup; with < written as an entity this cannot
      // happen.
      case '<': page += "&lt;"; break;
      case '>': page += "&gt;"; break;
      // In element text a bare > or double quote would read the same as its entity. Escaping both
      // also makes the result fit a double-quoted attribute; the single quote is left as it is, so
      // the result does not fit a single-quoted one.
      case '"': page += "&quot;"; break;
      // Other bytes go in unchanged, line breaks and control characters included; nothing here
      // checks that the title is valid UTF-8.
      default: page += c;
    }
  }
  // The second half goes in unescaped, as it is fixed markup. Its script runs as soon as the
  // browser parses it and looks up elements by id at once, so it has to stay below the elements it
  // names. The server's order matters to it as well: draw finds a canvas by the window's id and
  // discards a picture that has none, so a window's layout must arrive before its first picture. A
  // picture that cannot be decoded becomes an error line in its turn, and the queue goes on with
  // the next step.
  page += kBody;
  return page;
}

// Returns a view of a string literal, so it stays valid for the life of the program. default-src
// 'none' denies each kind of load that has no directive of its own, so a web font or a media file
// stays blocked until one is added. Script and style are written inside the page, which is why
// both need 'unsafe-inline'; moving either to its own file would need a source for it here.
// connect-src also covers the fetch of /ended after a lost socket. base-uri, form-action and
// frame-ancestors are spelled out because default-src does not stand in for them.
std::string_view LivePage::Policy() {
  // 'self' in connect-src takes in the page's own ws: and wss: address; images come as blobs
  // made from the socket's frames, and a cursor's picture as a data: address.
  return "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src 'self' blob: data:; "
         "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

}  // namespace qor::live
