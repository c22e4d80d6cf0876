// Hedgerow's page in Debian's headless Chromium, played with real key events,
// with the canvas read back at 1x and checked at the pixels the design fixes.
// With --bench it checks nothing, and measures instead what the page costs
// while it waits on each screen, for docs/performance.md.
// Usage: node browser_test.mjs [--bench] SITE HEDGEROW_REPLAY   (from the repository root)
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';

const bench = process.argv[2] === '--bench';
const [site, replayTool] = process.argv.slice(bench ? 3 : 2).map((p) => path.resolve(p));
const ROOT = process.cwd();
const WORK = mkdtempSync(path.join(tmpdir(), 'hedgerow-web-'));

// The design's numbers.
const WIDTH = 320;
const HEIGHT = 240;
const POINTER_X = 100;
const POINTER_Y = { start: 83, load: 116, exit: 155 };
const MENU_KEY = [192, 192, 192];
const WHITE_KEY = [255, 255, 255];
const CURSOR_AT = [160, 160];
const PAUSE_MENU_AT = [200, 100];
const SOLDIER_AT = [64, 64];
const COMMAND_MENU_AT = [96, 64]; // right of the soldier, tops level
const STATS_PANEL_AT = [220, 140];
const PORTRAIT_AT = [250, 155];
const NUMBERS = [
    { text: '10', x: 298, y: 177 }, // life
    { text: '7', x: 298, y: 193 }, // strength
    { text: '4', x: 298, y: 209 }, // defense
];
const GLYPH_WIDTH = 6;
const GLYPH_HEIGHT = 24;
const FIRST_DIGIT_GLYPH = 52;
// A pass lasts at least 1000 / 30 ms in whole milliseconds.
const PASS_MS = Math.floor(1000 / 30);

let passed = 0;
let failed = 0;
let shots = 0;

function keepFrame(frame, name) {
    const png = new PNG({ width: WIDTH, height: HEIGHT });
    png.data = Buffer.from(frame.data);
    const file = path.join(tmpdir(), `hedgerow-web-failed-${++shots}-${name}.png`);
    writeFileSync(file, PNG.sync.write(png));
    return file;
}

async function check(name, body) {
    try {
        await body();
        passed++;
        console.log(`ok: ${name}`);
    } catch (error) {
        failed++;
        console.log(`FAIL: ${name}: ${error.message}`);
    }
}

function expect(condition, message) {
    if (!condition) {
        throw new Error(message);
    }
}

// Pictures as RGBA rows. The 16-bit screen keeps the top 5, 6 and 5 bits of
// red, green and blue, and SDL reads them back scaled to 0..255, rounded down.
function picture(file) {
    const png = PNG.sync.read(readFileSync(path.resolve(ROOT, file)));
    return { width: png.width, height: png.height, data: png.data };
}

function on565([r, g, b]) {
    const scale = (value, bits) => Math.floor(((value >> (8 - bits)) * 255) / ((1 << bits) - 1));
    return [scale(r, 5), scale(g, 6), scale(b, 5)];
}

function at(image, x, y) {
    const i = (y * image.width + x) * 4;
    return [image.data[i], image.data[i + 1], image.data[i + 2]];
}

function same(a, b) {
    return a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
}

// The font bitmap: 24-bit, rows from the bottom up.
function font() {
    const bmp = readFileSync(path.join(ROOT, 'graficos/fuente.bmp'));
    const offset = bmp.readUInt32LE(10);
    const width = bmp.readInt32LE(18);
    const height = bmp.readInt32LE(22);
    const row = Math.ceil((width * 3) / 4) * 4;
    const data = Buffer.alloc(width * height * 4);
    for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
            const from = offset + (height - 1 - y) * row + x * 3;
            const to = (y * width + x) * 4;
            data[to] = bmp[from + 2];
            data[to + 1] = bmp[from + 1];
            data[to + 2] = bmp[from];
            data[to + 3] = 255;
        }
    }
    return { width, height, data };
}

// An expected region: a blank of the given size, pictures laid on it.
function region(width, height) {
    return { width, height, data: Buffer.alloc(width * height * 4), known: new Uint8Array(width * height) };
}

function lay(target, image, x0, y0, key) {
    for (let y = 0; y < image.height; y++) {
        for (let x = 0; x < image.width; x++) {
            const tx = x0 + x;
            const ty = y0 + y;
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) {
                continue;
            }
            const colour = on565(at(image, x, y));
            if (key && same(colour, on565(key))) {
                continue;
            }
            const i = (ty * target.width + tx) * 4;
            target.data.set(colour, i);
            target.known[ty * target.width + tx] = 1;
        }
    }
}

function text(target, glyphs, string, x0, y0) {
    [...string].forEach((c, n) => {
        const cell = (FIRST_DIGIT_GLYPH + Number(c)) * GLYPH_WIDTH;
        const glyph = region(GLYPH_WIDTH, GLYPH_HEIGHT);
        for (let y = 0; y < GLYPH_HEIGHT; y++) {
            for (let x = 0; x < GLYPH_WIDTH; x++) {
                glyph.data.set(at(glyphs, cell + x, y), (y * GLYPH_WIDTH + x) * 4);
            }
        }
        lay(target, glyph, x0 + n * GLYPH_WIDTH, y0, [0, 0, 0]);
    });
}

// How many pixels of the frame, from (x0, y0) on, differ from the region.
function differences(frame, expected, x0, y0) {
    let count = 0;
    for (let y = 0; y < expected.height; y++) {
        for (let x = 0; x < expected.width; x++) {
            if (expected.known && !expected.known[y * expected.width + x]) {
                continue;
            }
            if (!same(at(frame, x0 + x, y0 + y), at(expected, x, y))) {
                count++;
            }
        }
    }
    return count;
}

// The canvas at its own 320x240, as the page holds it.
async function readFrame(page) {
    const encoded = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let binary = '';
        for (let i = 0; i < pixels.length; i += 8192) {
            binary += String.fromCharCode.apply(null, pixels.subarray(i, i + 8192));
        }
        return { width: canvas.width, height: canvas.height, data: btoa(binary) };
    });
    return { width: encoded.width, height: encoded.height, data: Buffer.from(encoded.data, 'base64') };
}

// Polls the canvas until `test` holds of it; fails with the last frame kept.
async function waitForFrame(page, what, test, timeout = 10000) {
    const end = Date.now() + timeout;
    let frame;
    while (Date.now() < end) {
        frame = await readFrame(page);
        if (test(frame)) {
            return frame;
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error(`${what} did not show (the last frame is kept as ${keepFrame(frame, what.replace(/\W+/g, '_'))})`);
}

async function press(page, ...keys) {
    for (const key of keys) {
        await page.keyboard.press(key);
        await new Promise((resolve) => setTimeout(resolve, 60));
    }
}

function serve() {
    return new Promise((resolve, reject) => {
        const server = spawn('node', [path.join(ROOT, 'packaging/web/serve.mjs'), site, '0'], {
            stdio: ['ignore', 'pipe', 'inherit'],
        });
        server.stdout.on('data', (chunk) => {
            const address = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(chunk));
            if (address) {
                resolve({ server, url: address[0] });
            }
        });
        server.on('exit', (code) => reject(new Error(`the server ended with ${code}`)));
    });
}

// The replay tool's frame for a script, run where it finds the font.
function replayFrame(script) {
    const dir = mkdtempSync(path.join(WORK, 'replay-'));
    symlinkSync(path.join(ROOT, 'graficos'), path.join(dir, 'graficos'));
    writeFileSync(path.join(dir, 'script.txt'), script);
    execFileSync(replayTool, ['script.txt'], { cwd: dir, stdio: 'inherit' });
    return picture(path.join(dir, 'frame.png'));
}

const browser = await puppeteer.launch({
    executablePath: process.env.HEDGEROW_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(WORK, 'profile'),
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const { server, url } = await serve();

// A pad as the Gamepad API shows one in the standard layout, plugged in and
// pressed by the test: the browser shows it to the page only once plugged.
function fakePad() {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    const pad = { id: 'Test pad', index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
        buttons, timestamp: 1 };
    let plugged = false;
    navigator.getGamepads = () => [plugged ? pad : null, null, null, null];
    window.testPad = {
        plug() {
            plugged = true;
            const event = new Event('gamepadconnected');
            event.gamepad = pad;
            window.dispatchEvent(event);
        },
        set(button, down) {
            buttons[button].pressed = down;
            buttons[button].value = down ? 1 : 0;
            pad.timestamp++;
        },
    };
}

async function openPage({ block = [], noWebAssembly = false, pad = false } = {}) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    page.on('pageerror', (error) => console.log(`  (page error: ${error.message})`));
    if (noWebAssembly) {
        await page.evaluateOnNewDocument(() => delete window.WebAssembly);
    }
    if (pad) {
        await page.evaluateOnNewDocument(fakePad);
    }
    if (block.length) {
        await page.setRequestInterception(true);
        page.on('request', (request) => {
            if (block.some((file) => request.url().endsWith('/' + file))) {
                request.respond({ status: 404, contentType: 'text/plain', body: 'Not found' });
            } else {
                request.continue();
            }
        });
    }
    await page.goto(url);
    return page;
}

async function noticeSays(page, pattern) {
    await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 15000 });
    const said = await page.$eval('#notice-text', (element) => element.textContent);
    expect(pattern.test(said), `the page says "${said}"`);
    return said;
}

// Main-thread time of the page over a stretch of wall time.
async function processorShare(page, seconds) {
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const busy = async () => (await session.send('Performance.getMetrics')).metrics
        .find((metric) => metric.name === 'TaskDuration').value;
    const before = await busy();
    const start = Date.now();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const share = (await busy() - before) / ((Date.now() - start) / 1000);
    await session.detach();
    return share;
}

const splash = picture('assets/title_splash.png');
const menuBackground = picture('assets/menu_background.png');
const menuPointer = picture('assets/menu_pointer.png');
const cursor = picture('assets/cursor.png');
const highlight = picture('assets/menu_highlight.png');

function mainMenu(pointerY) {
    const expected = region(WIDTH, HEIGHT);
    lay(expected, menuBackground, 0, 0);
    lay(expected, menuPointer, POINTER_X, pointerY, MENU_KEY);
    return expected;
}

function fourLineMenu(file) {
    const expected = region(100, 100);
    lay(expected, picture(file), 0, 0);
    lay(expected, highlight, 0, 0, WHITE_KEY);
    return expected;
}

// The passes the page counted and the page's own clock.
async function passesAndTime(page) {
    return page.evaluate(() => [Module.battlePasses || 0, performance.now()]);
}

// Chromium's own counts, in seconds, of the page's renderer: the main thread's
// tasks (wall time, the figure the test prints), the main thread's processor
// time, and the processor time of the whole renderer process (its compositor
// and raster threads too).
const COUNTS = { TaskDuration: 'main thread tasks', ThreadTime: 'main thread CPU', ProcessTime: 'renderer CPU' };

async function shares(page, seconds) {
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const read = async () => Object.fromEntries((await session.send('Performance.getMetrics')).metrics
        .filter((metric) => metric.name in COUNTS).map((metric) => [metric.name, metric.value]));
    const before = await read();
    const start = Date.now();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const after = await read();
    const wall = (Date.now() - start) / 1000;
    await session.detach();
    return Object.fromEntries(Object.keys(COUNTS).map((name) => [name, (after[name] - before[name]) / wall]));
}

// What the page costs on each screen with nothing pressed, a second after it
// shows, and in a battle the passes it made, over the same 10 seconds.
async function benchmark() {
    const SECONDS = 10;
    const page = await openPage();
    const rows = [];
    const settle = () => new Promise((resolve) => setTimeout(resolve, 1000));
    const expected = region(WIDTH, HEIGHT);
    lay(expected, splash, 0, 0);
    await waitForFrame(page, 'the splash', (f) => differences(f, expected, 0, 0) === 0, 30000);
    await settle();
    rows.push(['title splash', await shares(page, SECONDS)]);
    await press(page, 'Enter');
    await waitForFrame(page, 'the main menu', (f) => differences(f, mainMenu(POINTER_Y.start), 0, 0) === 0);
    await settle();
    rows.push(['main menu', await shares(page, SECONDS)]);
    await press(page, 'Enter');
    const reference = replayFrame('press START\npress START\nidle 1\nshot frame.png\n');
    await waitForFrame(page, 'the battle', (f) => differences(f, reference, 0, 0) === 0);
    await settle();
    const [passesBefore, timeBefore] = await passesAndTime(page);
    rows.push(['battle, nothing pressed', await shares(page, SECONDS)]);
    const [passesAfter, timeAfter] = await passesAndTime(page);
    await press(page, 'Enter');
    await waitForFrame(page, 'the pause menu', (f) => differences(f, fourLineMenu('assets/pause_menu.png'), ...PAUSE_MENU_AT) === 0);
    await settle();
    rows.push(['pause menu', await shares(page, SECONDS)]);
    await page.close();
    const load = readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
    console.log(`The page in headless Chromium, nothing pressed, ${SECONDS} s on each screen ` +
        `(load average ${load}); shares of one core:`);
    console.log(`  ${''.padEnd(26)}${Object.values(COUNTS).map((name) => name.padStart(19)).join('')}`);
    for (const [what, share] of rows) {
        console.log(`  ${what.padEnd(26)}${Object.keys(COUNTS)
            .map((name) => `${(share[name] * 100).toFixed(1)} %`.padStart(19)).join('')}`);
    }
    const passes = passesAfter - passesBefore;
    const seconds = (timeAfter - timeBefore) / 1000;
    console.log(`  battle passes: ${passes} in ${seconds.toFixed(2)} s, ${(passes / seconds).toFixed(2)} a second ` +
        `(a pass of ${PASS_MS} ms makes ${(1000 / PASS_MS).toFixed(2)})`);
}

if (bench) {
    let status = 0;
    try {
        await benchmark();
    } catch (error) {
        console.log(`the benchmark failed: ${error.message}`);
        status = 1;
    }
    await browser.close();
    server.kill();
    rmSync(WORK, { recursive: true, force: true });
    process.exit(status);
}

const page = await openPage();

await check('the title splash fills the canvas', async () => {
    const expected = region(WIDTH, HEIGHT);
    lay(expected, splash, 0, 0);
    await waitForFrame(page, 'the splash', (frame) => differences(frame, expected, 0, 0) === 0, 30000);
    const size = await page.$eval('#canvas', (canvas) => [canvas.width, canvas.height,
        canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height,
        getComputedStyle(canvas).imageRendering]);
    expect(size[0] === WIDTH && size[1] === HEIGHT, `the canvas holds ${size[0]}x${size[1]} pixels`);
    expect(size[2] === 3 * WIDTH && size[3] === 3 * HEIGHT, `the canvas shows at ${size[2]}x${size[3]}`);
    expect(size[4] === 'pixelated', `the canvas is scaled ${size[4]}`);
});

await check('the processor idles while the splash waits for START', async () => {
    const share = await processorShare(page, 5);
    console.log(`  processor share while waiting: ${(share * 100).toFixed(1)} %`);
    expect(share < 0.25, `the page kept ${(share * 100).toFixed(0)} % of a core busy`);
});

await check('the main menu, its pointer moved by DOWN and UP, and LOAD', async () => {
    await press(page, 'Enter');
    await waitForFrame(page, 'the menu on START', (frame) => differences(frame, mainMenu(POINTER_Y.start), 0, 0) === 0);
    await press(page, 'ArrowDown');
    await waitForFrame(page, 'the pointer on LOAD', (frame) => differences(frame, mainMenu(POINTER_Y.load), 0, 0) === 0);
    await press(page, 'ArrowDown');
    await waitForFrame(page, 'the pointer on EXIT', (frame) => differences(frame, mainMenu(POINTER_Y.exit), 0, 0) === 0);
    await press(page, 'ArrowUp', 'Enter');
    await waitForFrame(page, 'the menu again after LOAD', (frame) => differences(frame, mainMenu(POINTER_Y.start), 0, 0) === 0);
});

await check('the first battle frame equals the replay tool\'s, pixel for pixel', async () => {
    const reference = replayFrame('press START\npress START\nidle 1\nshot frame.png\n');
    await press(page, 'Enter');
    const frame = await waitForFrame(page, 'the battle', (f) => differences(f, reference, 0, 0) === 0);
    const expected = region(32, 32);
    lay(expected, cursor, 0, 0, WHITE_KEY);
    const off = differences(frame, expected, ...CURSOR_AT);
    expect(off === 0, `${off} pixels of the cursor at (160, 160) differ`);
});

await check('30 passes a second', async () => {
    const count = () => page.evaluate(() => [Module.battlePasses, performance.now()]);
    const [passesBefore, timeBefore] = await count();
    await new Promise((resolve) => setTimeout(resolve, 10000));
    const [passesAfter, timeAfter] = await count();
    const seconds = (timeAfter - timeBefore) / 1000;
    const rate = (passesAfter - passesBefore) / seconds;
    console.log(`  ${passesAfter - passesBefore} passes in ${seconds.toFixed(2)} s: ${rate.toFixed(2)} a second`);
    expect(rate <= 1000 / PASS_MS + 0.2, `${rate.toFixed(2)} passes a second: faster than the pacing allows`);
    expect(rate >= 27, `${rate.toFixed(2)} passes a second`);
});

await check('after ten seconds of an idle battle the canvas still shows the replay tool\'s frame', async () => {
    const reference = replayFrame('press START\npress START\nidle 300\nshot frame.png\n');
    const off = differences(await readFrame(page), reference, 0, 0);
    expect(off === 0, `${off} pixels differ`);
});

await check('the pause menu at (200, 100), and EXIT GAME back to the main menu', async () => {
    const share = await processorShare(page, 3);
    console.log(`  processor share in battle: ${(share * 100).toFixed(1)} %`);
    await press(page, 'Enter');
    await waitForFrame(page, 'the pause menu', (f) => differences(f, fourLineMenu('assets/pause_menu.png'), ...PAUSE_MENU_AT) === 0);
    await press(page, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
    await waitForFrame(page, 'the main menu', (f) => differences(f, mainMenu(POINTER_Y.start), 0, 0) === 0);
});

await check('a soldier\'s command menu beside him, with X held', async () => {
    await press(page, 'Enter');
    await waitForFrame(page, 'the battle', (f) => {
        const expected = region(32, 32);
        lay(expected, cursor, 0, 0, WHITE_KEY);
        return differences(f, expected, ...CURSOR_AT) === 0;
    });
    await press(page, 'ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowUp', 'ArrowUp', 'ArrowUp');
    await page.keyboard.down('x');
    await waitForFrame(page, 'the command menu', (f) => differences(f, fourLineMenu('assets/command_menu.png'), ...COMMAND_MENU_AT) === 0);
    await page.keyboard.up('x');
    // CANCEL: no orders are left behind.
    await press(page, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'a');
});

await check('the stats panel with the soldier\'s life 10, strength 7 and defense 4', async () => {
    const glyphs = font();
    const expected = region(100, 100);
    lay(expected, picture('assets/stats_panel.png'), 0, 0);
    for (const number of NUMBERS) {
        text(expected, glyphs, number.text, number.x - STATS_PANEL_AT[0], number.y - STATS_PANEL_AT[1]);
    }
    lay(expected, picture('assets/portrait_1.png'), PORTRAIT_AT[0] - STATS_PANEL_AT[0],
        PORTRAIT_AT[1] - STATS_PANEL_AT[1], MENU_KEY);
    await page.keyboard.down('r');
    try {
        await waitForFrame(page, 'the stats panel', (f) => differences(f, expected, ...STATS_PANEL_AT) === 0);
    } finally {
        await page.keyboard.up('r');
    }
});

await check('EXIT in the main menu ends the game, and the page offers to play again', async () => {
    await press(page, 'Enter');
    await waitForFrame(page, 'the pause menu', (f) => differences(f, fourLineMenu('assets/pause_menu.png'), ...PAUSE_MENU_AT) === 0);
    await press(page, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
    await waitForFrame(page, 'the main menu', (f) => differences(f, mainMenu(POINTER_Y.start), 0, 0) === 0);
    await press(page, 'ArrowDown', 'ArrowDown', 'Enter');
    await noticeSays(page, /Hedgerow has ended/);
    const covered = await page.$eval('#notice', (notice) => {
        const box = notice.getBoundingClientRect();
        const canvas = document.getElementById('canvas').getBoundingClientRect();
        return box.left <= canvas.left && box.top <= canvas.top && box.right >= canvas.right &&
            box.bottom >= canvas.bottom && getComputedStyle(notice).backgroundColor !== 'rgba(0, 0, 0, 0)';
    });
    expect(covered, 'the notice does not cover the canvas');
    const offer = await page.$eval('#again', (button) => (button.hidden ? '' : button.textContent));
    expect(offer === 'Play again', `the page offers "${offer}"`);
    await page.click('#again');
    const expected = region(WIDTH, HEIGHT);
    lay(expected, splash, 0, 0);
    await waitForFrame(page, 'the splash after Play again', (f) => differences(f, expected, 0, 0) === 0, 30000);
});
await page.close();

await check('a pad plugged in after the start plays: START, DOWN and UP in its standard layout', async () => {
    const padPage = await openPage({ pad: true });
    const expected = region(WIDTH, HEIGHT);
    lay(expected, splash, 0, 0);
    await waitForFrame(padPage, 'the splash', (f) => differences(f, expected, 0, 0) === 0, 30000);
    await padPage.evaluate(() => window.testPad.plug());
    // The standard layout's buttons: 9 START, 12 up, 13 down.
    const tap = async (button) => {
        await padPage.evaluate((b) => window.testPad.set(b, true), button);
        await new Promise((resolve) => setTimeout(resolve, 150));
        await padPage.evaluate((b) => window.testPad.set(b, false), button);
        await new Promise((resolve) => setTimeout(resolve, 150));
    };
    await new Promise((resolve) => setTimeout(resolve, 300));
    await tap(9);
    await waitForFrame(padPage, 'the menu after the pad\'s START', (f) => differences(f, mainMenu(POINTER_Y.start), 0, 0) === 0);
    await tap(13);
    await waitForFrame(padPage, 'the pointer on LOAD after the pad\'s down', (f) => differences(f, mainMenu(POINTER_Y.load), 0, 0) === 0);
    await tap(12);
    await waitForFrame(padPage, 'the pointer on START after the pad\'s up', (f) => differences(f, mainMenu(POINTER_Y.start), 0, 0) === 0);
    await padPage.close();
});

await check('a browser without WebAssembly is told so', async () => {
    const bare = await openPage({ noWebAssembly: true });
    await noticeSays(bare, /cannot run WebAssembly/);
    await bare.close();
});

for (const file of ['hedgerow.wasm', 'hedgerow.js']) {
    await check(`a failed download of ${file} is told, with a way to try again`, async () => {
        const broken = await openPage({ block: [file] });
        const said = await noticeSays(broken, /could not be downloaded/);
        expect(said.includes(file), `the page does not name ${file}: "${said}"`);
        const offer = await broken.$eval('#again', (button) => (button.hidden ? '' : button.textContent));
        expect(offer === 'Try again', `the page offers "${offer}"`);
        await broken.close();
    });
}

await check('a failed download of page.js is told', async () => {
    const broken = await openPage({ block: ['page.js'] });
    await broken.waitForFunction(() => /could not be downloaded/.test(document.getElementById('status').textContent),
        { timeout: 15000 }).catch(() => {});
    const said = await broken.$eval('#status', (element) => element.textContent);
    expect(/could not be downloaded: page\.js/.test(said), `the page says "${said}"`);
    await broken.close();
});

await check('a missing font is told, and the game plays on without it', async () => {
    const fontless = await openPage({ block: ['graficos/fuente.bmp'] });
    const expected = region(WIDTH, HEIGHT);
    lay(expected, splash, 0, 0);
    await waitForFrame(fontless, 'the splash without the font', (f) => differences(f, expected, 0, 0) === 0, 30000);
    const said = await fontless.$eval('#status', (element) => element.textContent);
    expect(/font graficos\/fuente\.bmp is missing/.test(said), `the page says "${said}"`);
    await fontless.close();
});

await browser.close();
server.kill();
rmSync(WORK, { recursive: true, force: true });
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
