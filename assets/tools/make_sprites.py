#!/usr/bin/env python3
"""Writes the game's SVG sprites into assets/sprites (flat cartoon style: thick dark
outlines, warm farm palette, rounded shapes). Run it again after changing a figure."""
import math, os

OUT = '#4a2a16'
SW = 8
HERE = os.path.dirname(os.path.abspath(__file__))
DEST = os.path.join(os.path.dirname(HERE), 'sprites')

def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}\n</svg>\n')

def write(name, w, h, body):
    with open(os.path.join(DEST, name + '.svg'), 'w') as f:
        f.write(svg(w, h, body))

def outlined(shapes, fill, sw=SW, extra=''):
    """Shapes (SVG elements without fill/stroke) drawn with one outline round their union."""
    back = ''.join(s.replace('/>', f' fill="{OUT}" stroke="{OUT}" stroke-width="{sw*2}" stroke-linejoin="round"/>') for s in shapes)
    front = ''.join(s.replace('/>', f' fill="{fill}"/>') for s in shapes)
    return back + front + extra

# ---------------------------------------------------------------- chicken
BODY = '#f5d996'; BODY_DARK = '#e3b968'; BODY_LIGHT = '#fff1c9'
COMB = '#e2443a'; BEAK = '#f59a23'; CHEEK = '#f4a0a0'

def chicken_body(pose):
    head_y = {'idle': 88, 'sleep': 112, 'stressed': 84, 'fly': 86}[pose]
    head_x = {'idle': 164, 'sleep': 158, 'stressed': 164, 'fly': 160}[pose]
    shapes = []
    # tail feathers
    if pose == 'stressed':
        shapes += ['<path d="M62 150 L22 96 L58 112 L42 70 L78 104 L80 72 L100 118 Z"/>']
    else:
        shapes += ['<ellipse cx="58" cy="118" rx="26" ry="40" transform="rotate(-28 58 118)"/>',
                   '<ellipse cx="46" cy="142" rx="22" ry="32" transform="rotate(-55 46 142)"/>']
    shapes += ['<ellipse cx="124" cy="160" rx="86" ry="70"/>',
               f'<circle cx="{head_x}" cy="{head_y}" r="48"/>']
    if pose == 'stressed':  # ruffled feathers
        for a in range(200, 341, 28):
            x = 124 + 86 * math.cos(math.radians(a)); y = 160 - 70 * math.sin(math.radians(-a))
            shapes.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="12"/>')
    if pose == 'fly':  # wings up
        shapes += ['<path d="M70 140 Q20 60 34 30 Q70 70 106 120 Z"/>',
                   '<path d="M176 140 Q236 70 232 36 Q190 66 150 122 Z"/>']
    body = outlined(shapes, BODY)
    # belly light and wing
    body += f'<ellipse cx="140" cy="186" rx="52" ry="34" fill="{BODY_LIGHT}"/>'
    if pose != 'fly':
        body += (f'<path d="M78 150 Q104 120 140 150 Q128 186 92 188 Q72 176 78 150 Z" fill="{BODY_DARK}" '
                 f'stroke="{OUT}" stroke-width="6" stroke-linejoin="round"/>')
    else:
        body += (f'<path d="M50 60 Q66 86 96 116" fill="none" stroke="{BODY_DARK}" stroke-width="8" stroke-linecap="round"/>'
                 f'<path d="M218 62 Q196 90 164 118" fill="none" stroke="{BODY_DARK}" stroke-width="8" stroke-linecap="round"/>')
    return body, head_x, head_y

def chicken_face(pose, hx, hy):
    s = ''
    # comb
    comb = [f'<circle cx="{hx-22}" cy="{hy-40}" r="14"/>', f'<circle cx="{hx-2}" cy="{hy-50}" r="17"/>',
            f'<circle cx="{hx+20}" cy="{hy-40}" r="14"/>']
    s += outlined(comb, COMB, 6)
    # beak and wattle
    bx = hx + 42
    s += (f'<path d="M{bx-6} {hy-6} L{bx+30} {hy+6} L{bx-6} {hy+20} Z" fill="{BEAK}" stroke="{OUT}" '
          f'stroke-width="6" stroke-linejoin="round"/>')
    s += (f'<path d="M{bx-4} {hy+18} Q{bx+12} {hy+30} {bx+2} {hy+46} Q{bx-14} {hy+34} {bx-4} {hy+18} Z" fill="{COMB}" '
          f'stroke="{OUT}" stroke-width="6" stroke-linejoin="round"/>')
    ex, ey = hx + 14, hy - 6
    if pose == 'sleep':
        s += f'<path d="M{ex-12} {ey} Q{ex} {ey+10} {ex+12} {ey}" fill="none" stroke="{OUT}" stroke-width="6" stroke-linecap="round"/>'
    elif pose == 'stressed':
        s += f'<circle cx="{ex}" cy="{ey}" r="13" fill="#ffffff" stroke="{OUT}" stroke-width="5"/>'
        s += f'<circle cx="{ex+2}" cy="{ey}" r="5" fill="{OUT}"/>'
        s += f'<path d="M{ex-16} {ey-22} L{ex+12} {ey-14}" stroke="{OUT}" stroke-width="6" stroke-linecap="round"/>'
        # sweat drop
        s += (f'<path d="M{hx-30} {hy-20} Q{hx-40} {hy} {hx-30} {hy+6} Q{hx-20} {hy} {hx-30} {hy-20} Z" fill="#8fd3ff" '
              f'stroke="{OUT}" stroke-width="4"/>')
    else:
        s += f'<circle cx="{ex}" cy="{ey}" r="9" fill="{OUT}"/><circle cx="{ex+3}" cy="{ey-3}" r="3.5" fill="#ffffff"/>'
    s += f'<ellipse cx="{hx+8}" cy="{hy+20}" rx="10" ry="6" fill="{CHEEK}" opacity="0.8"/>'
    # feet
    if pose == 'fly':
        for x in (104, 144):
            s += f'<path d="M{x} 226 L{x} 246 M{x} 246 L{x-10} 254 M{x} 246 L{x+10} 254" stroke="{BEAK}" stroke-width="7" stroke-linecap="round"/>'
    return s

def chicken(pose):
    body, hx, hy = chicken_body(pose)
    write(f'chicken_{pose}', 256, 256, body)
    write(f'chicken_{pose}_face', 256, 256, chicken_face(pose, hx, hy))

def egg_shape(cx, cy, rx, ry):
    # an egg: narrower at the top
    return (f'<path d="M{cx} {cy-ry} C{cx+rx*0.75} {cy-ry} {cx+rx} {cy-ry*0.1} {cx+rx} {cy+ry*0.3} '
            f'C{cx+rx} {cy+ry*0.8} {cx+rx*0.55} {cy+ry} {cx} {cy+ry} C{cx-rx*0.55} {cy+ry} {cx-rx} {cy+ry*0.8} '
            f'{cx-rx} {cy+ry*0.3} C{cx-rx} {cy-ry*0.1} {cx-rx*0.75} {cy-ry} {cx} {cy-ry} Z"/>')

def eggs():
    e = egg_shape(64, 68, 44, 56)
    shine = '<ellipse cx="46" cy="44" rx="9" ry="15" fill="#ffffff" opacity="0.75" transform="rotate(20 46 44)"/>'
    write('egg', 128, 128, outlined([e], '#fbeed6', 6, shine))
    write('egg_golden', 128, 128, outlined([e], '#ffcf33', 6,
          '<ellipse cx="74" cy="88" rx="26" ry="22" fill="#f0a91c"/>' + shine +
          '<path d="M96 22 l4 10 l10 4 l-10 4 l-4 10 l-4 -10 l-10 -4 l10 -4 Z" fill="#ffffff"/>'))
    # the egg look of an unhatched chicken, tinted per type like the chicken
    big = egg_shape(128, 140, 78, 100)
    spots = ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{BODY_DARK}"/>' for x, y, r in
                    [(96, 118, 12), (160, 150, 16), (122, 196, 10), (168, 96, 8)])
    write('chicken_egg', 256, 256, outlined([big], BODY, SW, spots +
          '<ellipse cx="94" cy="84" rx="14" ry="26" fill="#ffffff" opacity="0.7" transform="rotate(22 94 84)"/>'))

def roasts():
    for name, meat, dark in (('roast', '#c8742e', '#9a4f1b'), ('roast_golden', '#ffc12e', '#e08c12')):
        leg = ['<ellipse cx="74" cy="72" rx="50" ry="40" transform="rotate(-20 74 72)"/>',
               '<rect x="96" y="82" width="16" height="34" rx="8" transform="rotate(-40 104 99)"/>',
               '<circle cx="116" cy="112" r="10"/>', '<circle cx="104" cy="120" r="10"/>']
        extra = (f'<ellipse cx="64" cy="82" rx="28" ry="16" fill="{dark}" transform="rotate(-20 64 82)"/>'
                 '<ellipse cx="56" cy="56" rx="14" ry="8" fill="#ffffff" opacity="0.55" transform="rotate(-20 56 56)"/>')
        sh = outlined(leg[:1], meat, 6, extra)
        bone = outlined(leg[1:], '#fff6e3', 6)
        write(name, 128, 128, bone + sh)

def omelettes():
    for name, white, yolk in (('omelette_white', '#fffaf0', '#ffc531'), ('omelette_silver', '#e6ebf0', '#c7d0da')):
        blob = '<path d="M20 70 Q16 36 52 30 Q70 14 94 28 Q120 30 114 62 Q122 96 86 100 Q60 114 36 98 Q14 92 20 70 Z"/>'
        extra = (f'<circle cx="66" cy="62" r="24" fill="{yolk}" stroke="{OUT}" stroke-width="5"/>'
                 '<ellipse cx="58" cy="54" rx="8" ry="5" fill="#ffffff" opacity="0.8"/>')
        write(name, 128, 128, outlined([blob], white, 6, extra))

# ---------------------------------------------------------------- nests
def star(cx, cy, r, fill='#ffd23f'):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.48
        pts.append(f'{cx + rr*math.cos(a):.1f},{cy + rr*math.sin(a):.1f}')
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>'

def nests():
    straw = ['#d9a24a', '#e8b860', '#c98d38', '#f1c976']
    for level in range(11):
        base = '#b87a35' if level < 4 else ('#c9c9d6' if level < 7 else '#f2c12e')
        rim = '#8a5522' if level < 4 else ('#8e8ea4' if level < 7 else '#c68a10')
        s = outlined(['<ellipse cx="128" cy="150" rx="112" ry="50"/>'], base)
        for i in range(9):
            x = 30 + i * 25
            s += f'<path d="M{x} 138 Q{x+14} 118 {x+30} 140" fill="none" stroke="{straw[i % 4]}" stroke-width="8" stroke-linecap="round"/>'
        s += f'<path d="M24 150 Q128 196 232 150" fill="none" stroke="{rim}" stroke-width="8" stroke-linecap="round"/>'
        for i in range(7):
            x = 44 + i * 28
            s += f'<path d="M{x} 168 l18 10" stroke="{rim}" stroke-width="5" stroke-linecap="round"/>'
        if level > 0:
            # a ribbon with the stars of the nest's level (up to five shown, then a number)
            shown = min(level, 5)
            w = 30 * shown + 20
            s += (f'<rect x="{128 - w/2}" y="196" width="{w}" height="40" rx="18" fill="#7a3fb0" stroke="{OUT}" stroke-width="5"/>')
            for i in range(shown):
                s += star(128 - w/2 + 25 + i * 30, 216, 14, '#ffd23f' if level <= 5 or i < level - 5 else '#ff7b3a')
        write(f'nest_{level}', 256, 256, s)

# ---------------------------------------------------------------- rooms
def room(kind, level):
    W, H = 540, 960
    if kind == 'barn':
        wall, wall2, floor, floor2, trim = '#c9553b', '#b24a33', '#c99a5b', '#b88748', '#7a3322'
    elif kind == 'kitchen':
        wall, wall2, floor, floor2, trim = '#f2d7a6', '#e8c88f', '#9a6b4a', '#87593b', '#7d5336'
    else:
        wall, wall2, floor, floor2, trim = '#9fd3cf', '#8cc5c0', '#d6dde3', '#c3ccd3', '#3d6f79'
    s = f'<rect width="{W}" height="{H}" fill="{wall}"/>'
    # wall planks / tiles
    if kind == 'barn':
        for x in range(0, W, 60):
            s += f'<rect x="{x}" y="0" width="56" height="{H}" fill="{wall2 if (x // 60) % 2 else wall}"/>'
            s += f'<line x1="{x}" y1="0" x2="{x}" y2="{H}" stroke="{trim}" stroke-width="4"/>'
        s += f'<path d="M0 120 L{W/2} 20 L{W} 120" fill="none" stroke="#f3e3c3" stroke-width="22" stroke-linejoin="round"/>'
    elif kind == 'kitchen':
        for y in range(0, 760, 54):
            for x in range(0 if (y // 54) % 2 else -27, W, 54):
                s += f'<rect x="{x+3}" y="{y+3}" width="48" height="48" rx="6" fill="{wall2}"/>'
    else:
        for y in range(0, 760, 80):
            s += f'<line x1="0" y1="{y}" x2="{W}" y2="{y}" stroke="{wall2}" stroke-width="6"/>'
    # window
    s += (f'<rect x="180" y="40" width="180" height="130" rx="20" fill="#9fe0ff" stroke="{OUT}" stroke-width="10"/>'
          f'<path d="M180 130 Q230 96 270 124 Q320 94 360 124 L360 150 Q360 170 340 170 L200 170 Q180 170 180 150 Z" fill="#8ed36a"/>'
          f'<line x1="270" y1="40" x2="270" y2="170" stroke="{OUT}" stroke-width="8"/>'
          f'<line x1="180" y1="105" x2="360" y2="105" stroke="{OUT}" stroke-width="8"/>')
    if level >= 2:  # a lamp / shelf
        s += (f'<rect x="30" y="210" width="120" height="18" rx="8" fill="{trim}" stroke="{OUT}" stroke-width="5"/>'
              f'<rect x="390" y="210" width="120" height="18" rx="8" fill="{trim}" stroke="{OUT}" stroke-width="5"/>')
        deco = {'barn': ('#f2c12e', '#e9e0c9'), 'kitchen': ('#e2443a', '#ffffff'), 'lab': ('#7bd36a', '#c08cff')}[kind]
        for i, x in enumerate((50, 90, 410, 450)):
            c = deco[i % 2]
            if kind == 'lab':
                s += f'<path d="M{x} 160 L{x+18} 160 L{x+18} 180 L{x+30} 208 L{x-12} 208 L{x} 180 Z" fill="{c}" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
            elif kind == 'kitchen':
                s += f'<rect x="{x-6}" y="168" width="36" height="40" rx="8" fill="{c}" stroke="{OUT}" stroke-width="5"/>'
            else:
                s += f'<ellipse cx="{x+10}" cy="190" rx="22" ry="18" fill="{c}" stroke="{OUT}" stroke-width="5"/>'
    if level >= 3:  # bunting
        s += f'<path d="M0 250 Q{W/2} 300 {W} 250" fill="none" stroke="{OUT}" stroke-width="4"/>'
        cols = ['#ffd23f', '#4fb0e8', '#ef6a4a', '#7bd36a']
        for i in range(9):
            x = 20 + i * 60
            y = 250 + 50 * math.sin(math.pi * x / W) * 0.9
            s += f'<path d="M{x-18} {y-4} L{x+18} {y-4} L{x} {y+30} Z" fill="{cols[i % 4]}" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>'
    # floor
    s += f'<rect x="0" y="780" width="{W}" height="{H-780}" fill="{floor}"/>'
    s += f'<rect x="0" y="770" width="{W}" height="20" fill="{trim}"/>'
    for y in range(800, H, 40):
        s += f'<line x1="0" y1="{y}" x2="{W}" y2="{y}" stroke="{floor2}" stroke-width="5"/>'
    if kind == 'barn':
        for x in range(10, W, 70):
            s += f'<path d="M{x} 800 l14 -18 M{x+8} 800 l-6 -22" stroke="#e8c160" stroke-width="5" stroke-linecap="round"/>'
    write(f'bg_{kind}_{level}', W, H, s)

# ---------------------------------------------------------------- icons and interface
def icons():
    s = outlined(['<circle cx="64" cy="64" r="54"/>'], '#ffc928', 6,
                 '<circle cx="64" cy="64" r="38" fill="#f0a91c"/>'
                 '<path d="M64 36 L64 92 M50 48 Q64 38 76 48 Q82 60 64 64 Q46 68 52 80 Q64 90 78 80" fill="none" stroke="#fff3b0" stroke-width="9" stroke-linecap="round"/>'
                 '<ellipse cx="40" cy="36" rx="10" ry="6" fill="#ffffff" opacity="0.8" transform="rotate(-35 40 36)"/>')
    write('icon_coin', 128, 128, s)
    s = outlined(['<polygon points="24,48 44,20 84,20 104,48 64,112"/>'], '#43c7f0', 6,
                 '<polygon points="24,48 104,48 64,112" fill="#1f9fd6"/>'
                 '<polygon points="44,20 64,48 84,20" fill="#9fe8ff"/>'
                 '<path d="M24 48 L104 48" stroke="#4a2a16" stroke-width="4"/>')
    write('icon_gem', 128, 128, s)
    s = outlined(['<circle cx="64" cy="66" r="52"/>'], '#a46ee8', 6, star(64, 66, 36, '#ffd23f') +
                 '<ellipse cx="42" cy="36" rx="10" ry="6" fill="#ffffff" opacity="0.7" transform="rotate(-35 42 36)"/>')
    write('icon_prestige', 128, 128, s)
    write('icon_star', 64, 64, star(32, 33, 28))

    def button(name, top, bottom):
        write(name, 120, 120,
              f'<rect x="6" y="10" width="108" height="104" rx="30" fill="{OUT}"/>'
              f'<rect x="10" y="8" width="100" height="96" rx="26" fill="{bottom}"/>'
              f'<rect x="10" y="8" width="100" height="80" rx="26" fill="{top}"/>'
              f'<rect x="24" y="16" width="72" height="14" rx="7" fill="#ffffff" opacity="0.35"/>'
              f'<rect x="6" y="4" width="108" height="104" rx="30" fill="none" stroke="{OUT}" stroke-width="7"/>')
    button('button_green', '#7ed957', '#4fa83a')
    button('button_orange', '#ffb23f', '#e0801a')
    button('button_blue', '#5cc1f2', '#2f8fcf')
    button('button_red', '#f06a56', '#c2412f')
    button('button_grey', '#c9c2b8', '#9c948a')
    write('panel', 160, 160,
          f'<rect x="6" y="6" width="148" height="148" rx="36" fill="#fff4dc" stroke="{OUT}" stroke-width="8"/>'
          f'<rect x="18" y="18" width="124" height="124" rx="26" fill="none" stroke="#f0d9a8" stroke-width="6"/>')
    write('panel_header', 160, 80,
          f'<rect x="6" y="6" width="148" height="68" rx="30" fill="#e0662f" stroke="{OUT}" stroke-width="8"/>'
          f'<rect x="20" y="14" width="120" height="12" rx="6" fill="#ffffff" opacity="0.3"/>')
    write('panel_dark', 96, 96,
          f'<rect x="4" y="4" width="88" height="88" rx="28" fill="#4a2a16" opacity="0.55"/>')
    write('bar_back', 96, 48, f'<rect x="4" y="4" width="88" height="40" rx="20" fill="#5b3a22" stroke="{OUT}" stroke-width="6"/>')
    write('bar_fill', 96, 48, '<rect x="4" y="4" width="88" height="40" rx="20" fill="#7ed957"/>'
          '<rect x="14" y="10" width="68" height="10" rx="5" fill="#ffffff" opacity="0.4"/>')
    write('marker', 64, 64, outlined(['<circle cx="32" cy="32" r="26"/>'], '#ef3b3b', 5,
          '<rect x="28" y="14" width="8" height="24" rx="4" fill="#ffffff"/><circle cx="32" cy="46" r="5" fill="#ffffff"/>'))
    write('button_close', 96, 96, outlined(['<circle cx="48" cy="48" r="40"/>'], '#f06a56', 7,
          '<path d="M32 32 L64 64 M64 32 L32 64" stroke="#ffffff" stroke-width="12" stroke-linecap="round"/>'))
    write('white', 16, 16, '<rect width="16" height="16" fill="#ffffff"/>')
    # particles
    write('particle_dot', 32, 32, '<circle cx="16" cy="16" r="14" fill="#ffffff"/>')
    write('particle_feather', 64, 32, '<path d="M4 16 Q24 0 60 10 Q40 30 4 16 Z" fill="#ffffff" stroke="#d8c7a8" stroke-width="3"/>'
          '<path d="M6 16 Q30 14 58 11" stroke="#d8c7a8" stroke-width="2" fill="none"/>')
    write('particle_smoke', 64, 64, '<circle cx="24" cy="36" r="18" fill="#ffffff"/><circle cx="40" cy="30" r="20" fill="#ffffff"/>'
          '<circle cx="34" cy="44" r="16" fill="#ffffff"/>')
    write('particle_star', 64, 64, '<path d="M32 2 L38 26 L62 32 L38 38 L32 62 L26 38 L2 32 L26 26 Z" fill="#ffffff"/>')
    write('particle_note', 64, 64, f'<path d="M22 48 L22 12 L50 6 L50 40" fill="none" stroke="{OUT}" stroke-width="6"/>'
          f'<ellipse cx="16" cy="48" rx="10" ry="8" fill="{OUT}"/><ellipse cx="44" cy="42" rx="10" ry="8" fill="{OUT}"/>')
    write('particle_z', 64, 64, f'<path d="M14 14 L50 14 L14 50 L50 50" fill="none" stroke="#ffffff" stroke-width="9" stroke-linejoin="round" stroke-linecap="round"/>')

# ---------------------------------------------------------------- the program's icon
def app_icon():
    """The desktop icon (icon/cluckwerk.svg): the hen sitting in her nest on a barn tile.
    The build rasterises it into the usual icon sizes."""
    body, hx, hy = chicken_body('idle')
    straw = ['#d9a24a', '#e8b860', '#c98d38', '#f1c976']
    s = (f'<rect x="8" y="8" width="240" height="240" rx="52" fill="#c9553b" stroke="{OUT}" stroke-width="10"/>'
         f'<path d="M20 92 L128 34 L236 92" fill="none" stroke="#f3e3c3" stroke-width="16" stroke-linejoin="round" stroke-linecap="round"/>')
    s += f'<g transform="translate(30 28) scale(0.78)">{body}{chicken_face("idle", hx, hy)}</g>'
    s += '<g transform="translate(20 74) scale(0.84)">'
    s += outlined(['<ellipse cx="128" cy="150" rx="112" ry="46"/>'], '#b87a35')
    for i in range(9):
        x = 30 + i * 25
        s += f'<path d="M{x} 138 Q{x+14} 118 {x+30} 140" fill="none" stroke="{straw[i % 4]}" stroke-width="8" stroke-linecap="round"/>'
    s += f'<path d="M24 150 Q128 192 232 150" fill="none" stroke="#8a5522" stroke-width="8" stroke-linecap="round"/></g>'
    os.makedirs(os.path.join(os.path.dirname(DEST), 'icon'), exist_ok=True)
    with open(os.path.join(os.path.dirname(DEST), 'icon', 'cluckwerk.svg'), 'w') as f:
        f.write(svg(256, 256, s))

if __name__ == '__main__':
    os.makedirs(DEST, exist_ok=True)
    app_icon()
    for p in ('idle', 'sleep', 'stressed', 'fly'):
        chicken(p)
    eggs(); roasts(); omelettes(); nests(); icons()
    for k in ('barn', 'kitchen', 'lab'):
        for l in (1, 2, 3):
            room(k, l)
