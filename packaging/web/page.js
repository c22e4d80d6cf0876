'use strict';

// The page around the game: it sizes the canvas, gives it the keyboard,
// lays the font into the game's file system, starts the game and says plainly
// what went wrong when something did.
(function () {
    const WIDTH = 320;
    const HEIGHT = 240;
    const FONT = 'graficos/fuente.bmp';

    const screen = document.getElementById('screen');
    const canvas = document.getElementById('canvas');
    const notice = document.getElementById('notice');
    const noticeText = document.getElementById('notice-text');
    const noticeDetail = document.getElementById('notice-detail');
    const again = document.getElementById('again');
    const status = document.getElementById('status');
    const controls = document.getElementById('controls');

    // What the game wrote to its error stream, shown when it stops.
    const errors = [];

    function setState(state) {
        document.body.dataset.state = state;
    }

    function say(text) {
        status.textContent = text;
    }

    // Covers the canvas, so that nothing half-drawn stays in view. The button
    // starts the page afresh: after a game, to play again; after a failure,
    // to try again.
    function stop(state, text, detail, offerAgain) {
        setState(state);
        noticeText.textContent = text;
        noticeDetail.textContent = detail || '';
        noticeDetail.hidden = !detail;
        again.hidden = !offerAgain;
        again.textContent = state === 'ended' ? 'Play again' : 'Try again';
        notice.hidden = false;
        say('');
        if (offerAgain) {
            again.focus();
        }
    }

    again.addEventListener('click', () => location.reload());

    // The largest whole multiple of the screen that fits the window, beside
    // the line of controls; at least the screen's own size.
    function fit() {
        const room = window.innerHeight - controls.offsetHeight - status.offsetHeight - 24;
        const scale = Math.max(1, Math.min(Math.floor(window.innerWidth / WIDTH),
                                           Math.floor(room / HEIGHT)));
        screen.style.width = WIDTH * scale + 'px';
        screen.style.height = HEIGHT * scale + 'px';
    }
    fit();
    window.addEventListener('resize', fit);

    // Keys reach the game while the canvas has the focus: a click anywhere
    // but on a button gives it back.
    document.addEventListener('mousedown', (event) => {
        if (event.target.closest('button')) {
            return;
        }
        event.preventDefault();
        canvas.focus();
    });

    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        stop('failed', 'This browser cannot run WebAssembly, and Hedgerow needs it. ' +
             'A current Firefox, Chromium, Chrome, Edge or Safari will do.', '', false);
        return;
    }

    function downloadFailed(what, reason) {
        stop('failed', 'Hedgerow could not be downloaded: ' + what + ' did not arrive (' + reason +
             '). Check the connection, then try again.', '', true);
    }

    async function fetchBytes(file) {
        const response = await fetch(file);
        if (!response.ok) {
            const error = new Error(response.status + ' ' + response.statusText);
            error.status = response.status;
            throw error;
        }
        return new Uint8Array(await response.arrayBuffer());
    }

    // The game plays without its font, as on any machine, but with no
    // numbers or texts; the page says why.
    function fontMissing(reason) {
        say('The font ' + FONT + ' is missing (' + reason + '): the game plays, but shows no numbers.');
    }

    const Module = {
        canvas: canvas,
        print: (text) => console.log(text),
        printErr: (text) => {
            errors.push(text);
            console.error(text);
        },
        preRun: [() => {
            Module.addRunDependency('font');
            fetchBytes(FONT).then((bytes) => {
                if (bytes.length < 2 || bytes[0] !== 0x42 || bytes[1] !== 0x4d) {
                    fontMissing('not a BMP picture');
                    return;
                }
                Module.FS.mkdir('/graficos');
                Module.FS.writeFile('/' + FONT, bytes);
            }).catch((error) => {
                fontMissing(error.status ? error.message : 'the download failed');
            }).finally(() => Module.removeRunDependency('font'));
        }],
        // Our own download of the module, to tell a failed one apart.
        instantiateWasm: (imports, done) => {
            fetchBytes('hedgerow.wasm')
                .then((bytes) => WebAssembly.instantiate(bytes, imports))
                .then((result) => done(result.instance, result.module))
                .catch((error) => {
                    if (error instanceof WebAssembly.CompileError || error instanceof WebAssembly.LinkError) {
                        stop('failed', 'hedgerow.wasm is damaged and cannot run.', String(error), true);
                    } else {
                        downloadFailed('hedgerow.wasm', error.message);
                    }
                });
            return {};
        },
        onRuntimeInitialized: () => {
            setState('running');
            if (!status.textContent.startsWith('The font')) {
                say('');
            }
            canvas.focus();
        },
        // EXIT in the main menu. On the console the launcher would take over;
        // here the game is over until it is started again.
        onExit: (code) => {
            if (code === 0) {
                stop('ended', 'Hedgerow has ended.', '', true);
            } else {
                stop('failed', 'Hedgerow could not start (status ' + code + '): the browser gave it ' +
                     'no screen or no sound.', errors.join('\n'), true);
            }
        },
        onAbort: (what) => {
            if (document.body.dataset.state !== 'failed') {
                stop('failed', 'Hedgerow stopped with an error.', String(what || errors.join('\n')), true);
            }
        },
    };
    window.Module = Module;

    setState('loading');
    const script = document.createElement('script');
    script.src = 'hedgerow.js';
    script.onerror = () => downloadFailed('hedgerow.js', 'the server did not send it');
    document.body.appendChild(script);
})();
