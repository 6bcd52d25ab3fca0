# Two entry points that work on a fresh Debian 12 machine (as root, or with sudo):
#   make play   build and start the game
#   make test   build and run every test
#   make web    build the browser version into build-web/site (see docs/web.md)
# `make` alone (or `make help`) lists every target.
BUILD ?= build
JOBS ?= $(shell nproc)
APT_PACKAGES := $(shell cat .ci/packages.txt)

.PHONY: play test deps configure build sanitize clean package package-check web web-deps web-test web-test-deps web-test-webkit web-test-webkit-deps web-test-firefox web-test-firefox-deps web-parity bench-scaling web-determinism
.PHONY: help web-test-replay bench-wasm
# `make` alone lists the targets rather than start a long build, and the builds' logs go
# without a line for every folder that make enters and leaves.
.DEFAULT_GOAL := help
MAKEFLAGS += --no-print-directory

# One line a target: what it does and what it needs. Every target of .PHONY has its line here.
help:
	@printf '%s\n' \
	  'usage: make TARGET [JOBS=N] [ARGS=...]   (JOBS: compile jobs, all cores unless given)' \
	  'On Debian 12, as root or with sudo, the targets install the Debian packages they need (apt-get).' \
	  '' \
	  '  play                   build and start the game in a window, with ARGS (needs a display;' \
	  '                         without one it prints what to run instead)' \
	  '  test                   build and run every test' \
	  '  build                  configure and build into build/ (the window too where SDL2 is)' \
	  '  configure              the missing packages, then CMake into build/' \
	  '  deps                   install the packages of .ci/packages.txt that are missing' \
	  '  sanitize               build into build-asan/ and run every test under ASan and UBSan' \
	  '  package                a Debian package of the desktop install, in build/' \
	  '  package-check          that package unpacked into a scratch folder, its game asked its version' \
	  '  bench-scaling          the frame step from 100 to 7,200 balls, in build-scaling/, with ARGS' \
	  '  bench-wasm             the frame step natively and as WebAssembly under node, in turn (ROUNDS=N,' \
	  '                         SIMD=1 for the WebAssembly SIMD build as well)' \
	  '  web                    the browser version into build-web/site (needs emscripten: installed)' \
	  '  web-deps               install emscripten and cmake when missing' \
	  '  web-test               the page in chromium, its update and its storage, then WebKit and Firefox' \
	  '                         (needs the browsers: installed, and a virtual display: Xvfb)' \
	  '  web-test-deps          install chromium and npm when missing, and the test scripts'"'"' modules' \
	  '  web-test-replay        the page'"'"'s replays against brickstorm-sim, both ways (builds brickstorm-sim)' \
	  '  web-test-webkit        the page in WebKitGTK through its WebDriver, on a virtual display' \
	  '  web-test-webkit-deps   install webkit2gtk-driver and xvfb when missing' \
	  '  web-test-firefox       the page in firefox-esr, on a virtual display' \
	  '  web-test-firefox-deps  install firefox-esr and xvfb when missing' \
	  '  web-parity             the page'"'"'s frames against the window'"'"'s (builds the window and the page)' \
	  '  web-determinism        the determinism test compiled to WebAssembly, under node, scalar and SIMD' \
	  '  clean                  remove build/, build-asan/, build-scaling/ and build-web/' \
	  '  help                   this list (also what a plain make prints)'

# Only what dpkg knows as not installed (or not at all) is missing. A package that is there but
# waits for its triggers or its configuration counts as present: calling apt for it would fail
# whenever another apt run holds the lock. With nothing missing, no apt runs at all.
deps:
	@missing=$$(for p in $(APT_PACKAGES); do \
	  case "$$(dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null)" in \
	    (''|*' not-installed'|*' config-files') echo $$p;; \
	  esac; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# Exit code 2 is the game's "no display here" answer, which it has already explained.
play: build
	@if [ -x $(BUILD)/src/app/brickstorm ]; then $(BUILD)/src/app/brickstorm $(ARGS) || [ $$? -eq 2 ]; \
	else echo "No window backend was built (SDL2 is missing); the bot plays stages 1 to 5 headless instead:"; \
	  $(BUILD)/src/app/brickstorm-sim stages --bot --set normal --stages 1-5; fi

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# A Debian package of the desktop install (packaging/), built with CPack into $(BUILD)/.
package: build
	cd $(BUILD) && cpack -G DEB

# The package unpacked into a scratch root: the game there tells its version, and dpkg
# reads the package's control data and list of files.
package-check: package
	@root=$$(mktemp -d) && trap 'rm -rf "$$root"' EXIT && deb=$$(ls $(BUILD)/brickstorm_*.deb) && \
	  dpkg-deb --info "$$deb" && dpkg-deb --contents "$$deb" && dpkg -x "$$deb" "$$root" && \
	  "$$root/usr/bin/brickstorm" --version

sanitize: deps
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DBRICKSTORM_SANITIZE=ON -DBRICKSTORM_BENCH=OFF
	cmake --build $(BUILD)-asan -j$(JOBS)
	ctest --test-dir $(BUILD)-asan --output-on-failure -j$(JOBS)

# The frame step from 100 to 7,200 balls: a bench-only build whose main ball pool is larger
# than the game's (see docs/performance.md).
bench-scaling: deps
	cmake -S . -B $(BUILD)-scaling -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRICKSTORM_TESTS=OFF -DBRICKSTORM_BALL_SLOTS=7200
	cmake --build $(BUILD)-scaling -j$(JOBS) --target brickstorm_bench
	$(BUILD)-scaling/bench/brickstorm_bench --benchmark_filter=BM_FrameStepScaling $(ARGS)

# The browser build uses Debian's emscripten; its optimiser needs node's module folder.
WEB_BUILD ?= build-web
WEB_NODE_PATH ?= /usr/share/nodejs
SUDO_IF_NEEDED := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

web-deps:
	@command -v emcc >/dev/null && command -v cmake >/dev/null || { \
	  $(SUDO_IF_NEEDED) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO_IF_NEEDED) apt-get install -y -qq emscripten cmake make; }

web: web-deps
	NODE_PATH=$(WEB_NODE_PATH) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DBRICKSTORM_TESTS=OFF -DBRICKSTORM_BENCH=OFF -DBRICKSTORM_NODE_PATH=$(WEB_NODE_PATH) \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node);--no-experimental-fetch"
	NODE_PATH=$(WEB_NODE_PATH) cmake --build $(WEB_BUILD) -j$(JOBS) --target brickstorm-web
	@echo "Built $(WEB_BUILD)/site; serve it with: python3 -m http.server -d $(WEB_BUILD)/site 8000"

# The determinism test in the WebAssembly build, under node: the browser plays the stored game.
web-determinism: web
	NODE_PATH=$(WEB_NODE_PATH) cmake --build $(WEB_BUILD) -j$(JOBS) --target brickstorm_determinism_wasm brickstorm_determinism_wasm_simd
	node --no-experimental-fetch $(WEB_BUILD)/tests/wasm/brickstorm_determinism_wasm.js
	node --no-experimental-fetch $(WEB_BUILD)/tests/wasm/brickstorm_determinism_wasm_simd.js

# The frame step of 1,800 balls, natively and in WebAssembly under node, timed in turn on one
# core (docs/performance.md); ROUNDS=N for more than 5 rounds, SIMD=1 for the WebAssembly SIMD
# build of the ball's step in each round too.
ROUNDS ?= 5
SIMD ?=
bench-wasm: build web
	NODE_PATH=$(WEB_NODE_PATH) cmake --build $(WEB_BUILD) -j$(JOBS) --target brickstorm_step_timer $(if $(SIMD),brickstorm_step_timer_simd)
	$(if $(SIMD),WASM_SIMD_TIMER=$(WEB_BUILD)/bench/timer/brickstorm_step_timer_simd.js) bench/timer/wasm-ratio.sh \
	  $(BUILD)/bench/timer/brickstorm_step_timer $(WEB_BUILD)/bench/timer/brickstorm_step_timer.js $(ROUNDS)

# Debian's nodejs comes without npm, which is a package of its own.
web-test-deps:
	@missing=$$(command -v chromium >/dev/null || echo chromium; command -v npm >/dev/null || echo npm); \
	if [ -n "$$missing" ]; then \
	  $(SUDO_IF_NEEDED) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO_IF_NEEDED) apt-get install -y -qq $$missing; \
	fi
	@[ -d tests/web/node_modules/playwright-core ] && [ -d tests/web/node_modules/puppeteer-core ] || \
	  (cd tests/web && npm ci --no-audit --no-fund)

# The update test serves the site and then the same game built again with another version
# (brickstorm-web-next: one more compile and link).
web-test: web web-test-deps
	NODE_PATH=$(WEB_NODE_PATH) cmake --build $(WEB_BUILD) -j$(JOBS) --target brickstorm-web-next
	node tests/web/browser-test.mjs --site $(WEB_BUILD)/site --screenshot $(WEB_BUILD)/web.png --perf \
	  --screenshot-busy $(WEB_BUILD)/web-effects.png
	node tests/web/update-test.mjs --site $(WEB_BUILD)/site --next $(WEB_BUILD)/site-next
	node tests/web/storage-test.mjs --site $(WEB_BUILD)/site
	node tests/web/stage-test.mjs --site $(WEB_BUILD)/site
	@$(MAKE) --no-print-directory web-test-replay
	node tests/web/my-stages-test.mjs --site $(WEB_BUILD)/site
	@$(MAKE) --no-print-directory web-test-webkit
	@$(MAKE) --no-print-directory web-test-firefox
	node tests/web/engine-test.mjs --engine chromium --site $(WEB_BUILD)/site

# Replays between the page and the desktop: the page's files played by the headless program
# and the other way round, so this one needs brickstorm-sim as well as the page.
web-test-replay: web web-test-deps configure
	cmake --build $(BUILD) -j$(JOBS) --target brickstorm-sim
	node tests/web/replay-test.mjs --site $(WEB_BUILD)/site --sim $(BUILD)/src/app/brickstorm-sim

# WebKit (Safari's engine): Debian's WebKitGTK through its WebDriver, on a virtual display.
web-test-webkit-deps:
	@command -v WebKitWebDriver >/dev/null && command -v Xvfb >/dev/null || { $(SUDO_IF_NEEDED) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO_IF_NEEDED) apt-get install -y -qq webkit2gtk-driver xvfb; }

web-test-webkit: web web-test-deps web-test-webkit-deps
	node tests/web/engine-test.mjs --engine webkit --site $(WEB_BUILD)/site --screenshot $(WEB_BUILD)/webkit.png
	node tests/web/webkit-test.mjs --site $(WEB_BUILD)/site

# Firefox: Debian's firefox-esr through WebDriver BiDi (puppeteer-core, no driver program),
# headless (the page's Canvas 2D path) and on a virtual display (WebGL2).
web-test-firefox-deps:
	@command -v firefox-esr >/dev/null && command -v Xvfb >/dev/null || { $(SUDO_IF_NEEDED) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO_IF_NEEDED) apt-get install -y -qq firefox-esr xvfb; }

web-test-firefox: web web-test-deps web-test-firefox-deps
	node tests/web/engine-test.mjs --engine firefox-headless --site $(WEB_BUILD)/site --screenshot $(WEB_BUILD)/firefox-2d.png
	node tests/web/engine-test.mjs --engine firefox --site $(WEB_BUILD)/site --screenshot $(WEB_BUILD)/firefox.png

# The page's frames against the window's, from the same scenarios (tests/web/parity/): this
# one needs the window build (and its virtual display) as well as the page.
web-parity: web web-test-deps build
	node tests/web/parity-test.mjs --site $(WEB_BUILD)/site --game $(BUILD)/src/app/brickstorm

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-scaling $(WEB_BUILD)
